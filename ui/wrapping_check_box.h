#pragma once

#include <QCheckBox>

// A check box whose text wraps at spaces onto further lines when it is
// wider than the room beside the box.
class WrappingCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit WrappingCheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Every line of the text answers a click, not only the first.
    bool hitButton(const QPoint& pos) const override;

private:
    QString WrappedText(int width) const;
};
