#include "ui/value_slider.h"

#include <QPainter>

#include "ui/accessible_factory.h"
#include "ui/focus_mark.h"

ValueSlider::ValueSlider(QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent)
{
    InstallAccessibleFactory();
    // A scroll bar inverts its keys and wheel by default, because it scrolls.
    setInvertedControls(false);
}

void ValueSlider::paintEvent(QPaintEvent* event)
{
    QScrollBar::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        DrawFocusMark(painter, *this, rect());
    }
}

void ValueSlider::wheelEvent(QWheelEvent* event)
{
    // QScrollBar's own handler turns the horizontal wheel the other way
    // round from QSlider's, which is this one.
    QAbstractSlider::wheelEvent(event);
}

#include "moc_value_slider.cpp"
