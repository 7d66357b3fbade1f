#include "ui/beside_placement.h"

#include <algorithm>

namespace {

enum class Side { Right, Left, Below, Above };

// The start of a span of length within [first, last], as near to wanted as it fits.
int Within(int wanted, int length, int first, int last)
{
    return std::max(first, std::min(wanted, last - length + 1));
}

QRect OnSide(Side side, const QRect& space, const QRect& main, const QSize& size)
{
    switch (side) {
    case Side::Right:
        return {QPoint(space.left(), Within(main.top(), size.height(), space.top(), space.bottom())), size};
    case Side::Left:
        return {QPoint(space.right() - size.width() + 1, Within(main.top(), size.height(), space.top(), space.bottom())),
                size};
    case Side::Below:
        return {QPoint(Within(main.left(), size.width(), space.left(), space.right()), space.top()), size};
    case Side::Above:
        return {QPoint(Within(main.left(), size.width(), space.left(), space.right()), space.bottom() - size.height() + 1),
                size};
    }
    return {};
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
        const long long area = static_cast<long long>(size.width()) * size.height();
        if (area > bestArea) {
            best = OnSide(side.Where, side.Space, main, size);
            bestArea = area;
        }
    }
    if (bestArea >= 0)
        return best;
    // No side has room: on the screen, to the right of main as far as it goes.
    const QSize size = wanted.boundedTo(room.size());
    return {QPoint(Within(main.right() + 1, size.width(), room.left(), room.right()),
                   Within(main.top(), size.height(), room.top(), room.bottom())),
            size};
}
