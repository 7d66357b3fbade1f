#pragma once

#include <QRect>
#include <QSize>

// Where a window of the size wanted stands beside the window at main, in
// the room that the screen gives: to its right, left, below or above it,
// whichever side shows the most of it, made smaller to fit there. When no
// side has room for the least size, at that size where it covers the least
// of main. Frames included.
QRect PlaceBeside(const QRect& main, const QSize& wanted, const QSize& least, const QRect& room);
