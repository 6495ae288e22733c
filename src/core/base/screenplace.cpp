#include "core/base/screenplace.h"

#include <algorithm>

QRect placeOnScreen(const QRect& frame, const QRect& available) {
    if (available.isEmpty()) return frame;
    QRect placed = frame;
    // Right and bottom first, so that a frame larger than the area ends up at its top left.
    if (placed.right() > available.right()) placed.moveRight(available.right());
    if (placed.bottom() > available.bottom()) placed.moveBottom(available.bottom());
    if (placed.left() < available.left()) placed.moveLeft(available.left());
    if (placed.top() < available.top()) placed.moveTop(available.top());
    return placed;
}
