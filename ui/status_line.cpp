#include "ui/status_line.h"

#include <QEvent>

#include "ui/accessible_factory.h"

StatusLine::StatusLine(QWidget* parent)
    : QLabel(parent)
{
    InstallAccessibleFactory();
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    KeepTwoLines();
}

void StatusLine::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        KeepTwoLines();
    QLabel::changeEvent(event);
}

void StatusLine::KeepTwoLines()
{
    // As high as a label like it lays out two lines: twice the font's line
    // spacing in whole pixels can fall short of the two lines' heights,
    // which would cut the second line's descenders.
    QLabel twoLines;
    twoLines.setFont(font());
    twoLines.setTextInteractionFlags(textInteractionFlags());
    twoLines.setContentsMargins(contentsMargins());
    twoLines.setMargin(margin());
    twoLines.setText(QStringLiteral("Xy\nXy"));
    setFixedHeight(twoLines.sizeHint().height());
}

#include "moc_status_line.cpp"
