#pragma once
// Keys for the controls that Tab passes by: every action of a window can be reached from the
// keyboard alone, without changing the window's Tab order.

#include <QKeySequence>

class QAbstractButton;
class QWidget;

// key, pressed anywhere in the button's window, clicks the button while it is on screen and
// enabled. Keys with Alt or a function key: a number box or choice box never takes them.
void giveKey(QAbstractButton* button, const QKeySequence& key);

// key, pressed anywhere in the widget's window, gives the widget the focus and then runs then.
void giveKey(QWidget* widget, const QKeySequence& key, void (*then)(QWidget*));
