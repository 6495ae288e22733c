#pragma once
// Puts a picture of a card window on the clipboard.

class QWidget;

// Copies the rectangle that starts topRows below the top of the window's client area and
// leaves rightStrip pixels out at the right, as the window looks now. True when the clipboard
// received the picture.
bool copyWindowPicture(QWidget* window, int topRows, int rightStrip);
