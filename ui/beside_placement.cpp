#include "ui/beside_placement.h"

#include <algorithm>

namespace {

enum class Side { Right, Left, Below, Above };

// The start of a span of length within [first, last], as near to wanted as it fits.
int Within(int wanted, int length, int first, int last)
{
    return std::max(first, std::min(wanted, last - length + 1));
}

// A window of size on that side of main, as near to it as the room lets
// it stand: beside it where there is space, over it as little as may be
// where there is not.
QRect OnSide(Side side, const QRect& main, const QSize& size, const QRect& room)
{
    const int besideX = Within(main.left(), size.width(), room.left(), room.right());
    const int besideY = Within(main.top(), size.height(), room.top(), room.bottom());
    switch (side) {
    case Side::Right:
        return {QPoint(Within(main.right() + 1, size.width(), room.left(), room.right()), besideY), size};
    case Side::Left:
        return {QPoint(Within(main.left() - size.width(), size.width(), room.left(), room.right()), besideY), size};
    case Side::Below:
        return {QPoint(besideX, Within(main.bottom() + 1, size.height(), room.top(), room.bottom())), size};
    case Side::Above:
        return {QPoint(besideX, Within(main.top() - size.height(), size.height(), room.top(), room.bottom())), size};
    }
    return {};
}

long long AreaOf(const QRect& rect)
{
    return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height();
}

}  // namespace

QRect PlaceBeside(const QRect& main, const QSize& wanted, const QSize& least, const QRect& room)
{
    const struct {
        Side Where;
        QRect Space;
    } sides[] = {
        {Side::Right, QRect(QPoint(main.right() + 1, room.top()), room.bottomRight())},
        {Side::Left, QRect(room.topLeft(), QPoint(main.left() - 1, room.bottom()))},
        {Side::Below, QRect(QPoint(room.left(), main.bottom() + 1), room.bottomRight())},
        {Side::Above, QRect(room.topLeft(), QPoint(room.right(), main.top() - 1))},
    };
    QRect best;
    long long bestArea = -1;
    for (const auto& side : sides) {
        if (side.Space.width() < least.width() || side.Space.height() < least.height())
            continue;
        const QSize size = wanted.boundedTo(side.Space.size());
        if (AreaOf(QRect(QPoint(), size)) > bestArea) {
            best = OnSide(side.Where, main, size, room);
            bestArea = AreaOf(best);
        }
    }
    if (bestArea >= 0)
        return best;
    // No side has room: at its least size, on the side where it covers the
    // least of main.
    long long leastCovered = -1;
    for (const auto& side : sides) {
        const QRect placed = OnSide(side.Where, main, least.boundedTo(room.size()), room);
        const long long covered = AreaOf(placed.intersected(main));
        if (leastCovered < 0 || covered < leastCovered) {
            best = placed;
            leastCovered = covered;
        }
    }
    return best;
}
