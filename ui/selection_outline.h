#pragma once

class QColor;
class QPainter;
class QRectF;

// Marks the selected swatch so that it shows on any colour: a frame two units
// wide in the highlight colour, and inside it a line one unit wide in black or
// white, whichever stands out from the highlight. With the keyboard focus a
// dashed line of both colours follows further in, so that the focus shows
// apart from the selection. swatch is the swatch's visible part.
void DrawSelectionOutline(QPainter& painter, const QRectF& swatch, const QColor& highlight, bool focused);

// Marks a range of swatches, from the visible part of the first to that of
// the last, with a bar across their lower part, below the digits and inside
// the selection's outline: the highlight colour in a one-unit line of black
// or white, as the outline has it, so that it shows on any swatch and in
// any style. Drawn before the outline, which then stays whole.
void DrawRangeMark(QPainter& painter, const QRectF& first, const QRectF& last, const QColor& highlight);
