/*
 * Makes a plain text edit look and act like a label, by disabling it and taking away its frame,
 * scroll bars and field colour.
 */
#include "ui/about_text.h"

#include "ui/accessible_factory.h"

AboutText::AboutText(const QString& text, QWidget* parent)
    : QPlainTextEdit(text, parent)
{
    InstallAccessibleFactory();
    setEnabled(false);
    setFrameStyle(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The field's usual margin of 4 pixels would cut the second line.
    document()->setDocumentMargin(2);
    QPalette buttonFace = palette();
    // Given no colour group, setColor changes Base for the disabled state too, which is the one
    // shown here.
    buttonFace.setColor(QPalette::Base, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
}

#include "moc_about_text.cpp"
