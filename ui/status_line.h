#pragma once

#include <QLabel>

// A line at the foot of a window that tells what the pointer or the cursor
// is on. Assistive technology knows it as a status bar, named by its text,
// so that a reader's key for the status bar finds it and hears each change.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    explicit StatusLine(QWidget* parent = nullptr);
};
