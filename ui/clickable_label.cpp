/*
 * Joins a left press and the release that follows into one Clicked signal, remembering the press
 * in between.
 */
#include "ui/clickable_label.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(QWidget* parent)
    : QLabel(parent)
{
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    Pressed = event->button() == Qt::LeftButton;
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = Pressed && event->button() == Qt::LeftButton
                       && rect().contains(event->position().toPoint());
    // Cleared before the signal, so that each press gives one click at most.
    Pressed = false;
    if (click)
        emit Clicked();
}

#include "moc_clickable_label.cpp"
