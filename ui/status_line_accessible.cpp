/*
 * Reads the status line's current text as its accessible name at each query, and adds read-only to
 * the state.
 */
#include "ui/status_line_accessible.h"

#include "ui/status_line.h"

StatusLineAccessible::StatusLineAccessible(StatusLine* line)
    : QAccessibleWidget(line, QAccessible::StatusBar)
{
}

QString StatusLineAccessible::text(QAccessible::Text part) const
{
    // A name set on the widget goes before the text.
    if (part == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<StatusLine*>(widget())->text();
    return QAccessibleWidget::text(part);
}

QAccessible::State StatusLineAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    return state;
}
