#pragma once

#include <QAccessibleWidget>

class QPlainTextEdit;

// A text field that only shows some lines, read out as text rather than as
// a field to type into: its name is its accessible name, its description
// the lines.
class StaticTextAccessible : public QAccessibleWidget {
public:
    explicit StaticTextAccessible(QPlainTextEdit* field);

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QString text(QAccessible::Text part) const override;
    // Shown, not unavailable: that it takes no focus and no input is what
    // text is.
    QAccessible::State state() const override;
};
