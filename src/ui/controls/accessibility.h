#pragma once
// What a screen reader is told beyond Qt's defaults: the program's windows are windows (a plain
// QWidget window is otherwise a "filler"), and a named choice box is read by its name with the
// card it holds as its value (Qt on Linux gives an editable box its text as its name).

// Installs the program's accessibility rules; once is enough, more calls do nothing.
void installAccessibility();

class QString;
// A text as a screen reader or braille line gets it: without the invisible marks that only
// steer the drawing of mixed left-to-right and right-to-left text.
QString withoutFormattingMarks(QString text);
