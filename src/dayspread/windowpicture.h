#pragma once
// Puts a picture of a card window on the clipboard.

class QWidget;
class TForm1;

// Copies the rectangle that starts topRows below the top of the window's client area and
// leaves rightStrip pixels out at the right, as the window looks now. True when the clipboard
// received the picture.
bool CopyWindowPicture(QWidget* window, int topRows, int rightStrip);

// The main window's copy: hides its controls, asks whether to show the Magic Card, copies,
// restores the window and tells the user.
void CopyMainWindowPicture(TForm1* form);
