#pragma once
// Windows open where the layout places them, but never partly off the screen: the layout's
// places were drawn for one screen size, and high-density screens have fewer logical pixels.

#include <QRect>

// Where a window's frame goes inside the screen's available area: where it is when it fits,
// otherwise moved the shortest way in. A frame larger than the area keeps its top left corner
// (title bar and close box) on the screen.
QRect placeOnScreen(const QRect& frame, const QRect& available);
