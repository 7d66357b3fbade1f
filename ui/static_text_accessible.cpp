/*
 * Reads the field's lines out as one string and corrects the states that Qt derives from the
 * widget.
 */
#include "ui/static_text_accessible.h"

#include <QPlainTextEdit>

StaticTextAccessible::StaticTextAccessible(QPlainTextEdit* field)
    : QAccessibleWidget(field, QAccessible::StaticText)
{
}

QString StaticTextAccessible::text(QAccessible::Text part) const
{
    // Trimming comes first, so that a closing line break does not end up as a comma: "a\nb\n"
    // reads "a, b".
    if (part == QAccessible::Description || part == QAccessible::Value)
        return static_cast<QPlainTextEdit*>(widget())->toPlainText().trimmed().replace(QLatin1Char('\n'), QLatin1String(", "));
    return QAccessibleWidget::text(part);
}

QAccessible::State StaticTextAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.disabled = false;
    state.focusable = false;
    state.readOnly = true;
    return state;
}
