#include "ui/status_line.h"

#include <QEvent>
#include <QFontMetrics>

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
    const QMargins margins = contentsMargins();
    setFixedHeight(2 * fontMetrics().lineSpacing() + margins.top() + margins.bottom() + 2 * margin());
}

#include "moc_status_line.cpp"
