#pragma once
// Lets a window see every key before its focused control does, without consuming it; and
// lets Enter press a focused button, in every window alike. The window's shortcuts work from
// every control inside it, also from a text field that would take the key for its editing.

#include <QObject>
#include <QWidget>

#include <functional>

class QKeyEvent;
class QPushButton;

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // Calls onKey (when given) for every key press aimed at a widget inside window (the focused
    // control, or the window itself when nothing inside has the focus), before that widget gets
    // it. Then Enter or Return on a focused push button presses it, as Space does.
    KeyPreview(QWidget* window, std::function<void(QKeyEvent*)> onKey);
    ~KeyPreview() override;

    const QWidget* window() const { return window_; }
    // A key press or shortcut check aimed at a widget of the window; true: it is taken.
    bool filterKey(QObject* watched, QEvent* event);

private:
    // The key is a shortcut of the window (an action's or a QShortcut's).
    bool isWindowKey(const QKeyEvent* key) const;
    bool pressedWithEnter(QPushButton* button, const QKeyEvent* key) const;

    QWidget* window_;
    std::function<void(QKeyEvent*)> onKey_;
};
