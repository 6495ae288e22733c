#pragma once
// Keeps captions inside their fixed boxes. The layout's pixel sizes were drawn for other fonts;
// where a caption is wider than its control, its letters are set a little narrower (the font's
// stretch), never cut off and never smaller in height.

class QWidget;
class QLabel;

// For every button, check box and label inside window: fixed captions are fitted now, or when
// the window is first shown if it is hidden, and a label is fitted again whenever its text or
// its room changes (before it is painted).
void fitCaptions(QWidget* window);

// A label whose width follows its text, growing from its left edge. Its room ends at the next
// visible control to its right on its row, or at the window's edge; the fitting keeps it there.
// mark it before fitCaptions runs.
void letLabelGrow(QLabel* label);

// The width a widget has for its caption (its width less the check box's indicator, the
// button's frame and icon; for a growing label the room up to its right-hand neighbour), and
// the width its caption needs with its current font.
int captionRoom(const QWidget* w);
int captionNeed(const QWidget* w);
