#pragma once

#include <QScrollBar>

// A horizontal scroll bar that sets a value, and so answers keys and the
// wheel as QSlider does: Right, Up and the wheel turned up raise the value,
// Left, Down and the wheel turned down lower it. It shows when it has focus.
class ValueSlider : public QScrollBar {
    Q_OBJECT

public:
    explicit ValueSlider(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
};
