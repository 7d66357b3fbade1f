#pragma once

#include <QAccessibleWidget>

class StatusLine;

// The status line as a status bar named by its text; QLabel tells of each
// new text as a change of the name.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(StatusLine* line);

    QString text(QAccessible::Text part) const override;
    QAccessible::State state() const override;
};
