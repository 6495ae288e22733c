#pragma once
// Lets a window see every key before its focused control does, without consuming it.

#include <QObject>
#include <QWidget>

#include <functional>

class QKeyEvent;

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // Calls onKey for every key press aimed at a widget inside window (the focused control, or
    // the window itself when nothing inside has the focus), before that widget gets it.
    KeyPreview(QWidget* window, std::function<void(QKeyEvent*)> onKey);
    ~KeyPreview() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(QKeyEvent*)> onKey_;
};
