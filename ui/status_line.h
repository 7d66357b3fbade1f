#pragma once

#include <QLabel>

// A line at the foot of a window that tells what the pointer or the cursor
// is on. Assistive technology knows it as a status bar, named by its text,
// so that a reader's key for the status bar finds it and hears each change.
// Its text wraps within room for two lines, whatever it says: a longer
// text never widens the window, nor moves what stands above it.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void KeepTwoLines();
};
