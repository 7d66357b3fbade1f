#pragma once

class QPainter;
class QRect;
class QWidget;

// Draws the style's focus frame around rect. It shows whenever the widget
// has focus, not only once Tab has been pressed, so that a keyboard user
// sees from the start where the keys go.
void DrawFocusMark(QPainter& painter, const QWidget& widget, const QRect& rect);
