/*
 * Has the widget's own style draw the focus frame. The rectangle and the keyboard state follow
 * initFrom, which sets both itself.
 */
#include "ui/focus_mark.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void DrawFocusMark(QPainter& painter, const QWidget& widget, const QRect& rect)
{
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    option.rect = rect;
    option.state |= QStyle::State_KeyboardFocusChange;
    option.backgroundColor = widget.palette().color(widget.backgroundRole());
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}
