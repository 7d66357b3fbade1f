#include "ui/status_line.h"

#include "ui/accessible_factory.h"

StatusLine::StatusLine(QWidget* parent)
    : QLabel(parent)
{
    InstallAccessibleFactory();
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

#include "moc_status_line.cpp"
