#pragma once

#include <QPlainTextEdit>

// The lines about the program: a field that takes no focus and no edits,
// with no frame, on the colour of a button's face. Its text fits whole at
// every scale of the window.
class AboutText : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit AboutText(const QString& text, QWidget* parent = nullptr);
};
