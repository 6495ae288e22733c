/*
 * Filters the whole application's events, picks out key presses whose first stop lies in one
 * window, and reports them to a callback; returning false lets the key carry on to its widget.
 */
#include "controls/keypreview.h"

#include <QApplication>
#include <QKeyEvent>

KeyPreview::KeyPreview(QWidget* window, std::function<void(QKeyEvent*)> onKey)
    : QObject(window), window_(window), onKey_(std::move(onKey)) {
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() { qApp->removeEventFilter(this); }

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* target = static_cast<QWidget*>(watched);
    if (target->window() != window_) return false;
    // An ignored key travels on to the parents; only its first stop counts.
    QWidget* focus = window_->focusWidget();
    // A hidden widget can still be the window's focus widget; the window then counts as first
    // stop.
    const QWidget* first = (focus && focus->isVisible()) ? focus : window_;
    if (target != first && !(first == window_ && target == window_)) return false;
    onKey_(static_cast<QKeyEvent*>(event));
    return false;
}
