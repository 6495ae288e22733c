#include "ui/controls/keypreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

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
    const QWidget* first = (focus && focus->isVisible()) ? focus : window_;
    if (target != first && !(first == window_ && target == window_)) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QPointer<QPushButton> button = qobject_cast<QPushButton*>(focus);
    if (onKey_) onKey_(key);
    return pressedWithEnter(button, key);
}

bool KeyPreview::pressedWithEnter(QPushButton* button, const QKeyEvent* key) const {
    // Outside a dialog a push button leaves Enter to its window, which would do nothing.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // The window's own handling may have moved the focus or hidden the button.
    if (!button || button->autoDefault() || window_->focusWidget() != button) return false;
    if (!button->isVisible() || !button->isEnabled()) return false;
    button->click();
    return true;
}
