#include "ui/controls/keypreview.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace {

// One filter on the application for the previews of all windows: every event of the program
// passes it, so it passes one filter rather than one for each window.
class KeyRouter : public QObject {
public:
    static void add(KeyPreview* preview) {
        if (router_ == nullptr) {
            router_ = new KeyRouter;
            qApp->installEventFilter(router_);
        }
        router_->previews_.append(preview);
    }
    static void remove(KeyPreview* preview) {
        if (router_ == nullptr) return;
        router_->previews_.removeOne(preview);
        if (router_->previews_.isEmpty()) {
            delete router_;  // takes itself off the application
            router_ = nullptr;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type != QEvent::KeyPress && type != QEvent::ShortcutOverride) || !watched->isWidgetType())
            return false;
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        for (KeyPreview* preview : previews_) {
            // Only one preview is a window's; it may close or delete windows, previews included.
            if (preview->window() == window) return preview->filterKey(watched, event);
        }
        return false;
    }

private:
    static inline KeyRouter* router_ = nullptr;
    QList<KeyPreview*> previews_;
};

}  // namespace

KeyPreview::KeyPreview(QWidget* window, std::function<void(QKeyEvent*)> onKey)
    : QObject(window), window_(window), onKey_(std::move(onKey)) {
    KeyRouter::add(this);
}

KeyPreview::~KeyPreview() { KeyRouter::remove(this); }

bool KeyPreview::isWindowKey(const QKeyEvent* key) const {
    const QKeySequence pressed(key->keyCombination());
    for (const QAction* action : window_->actions()) {
        if (action->isEnabled() && action->shortcuts().contains(pressed)) return true;
    }
    for (const QShortcut* shortcut : window_->findChildren<QShortcut*>()) {
        if (shortcut->isEnabled() && shortcut->key() == pressed) return true;
    }
    return false;
}

bool KeyPreview::filterKey(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
        // A text field claims some Ctrl keys for its own editing (Ctrl+E moves to the end of
        // the line): the window's own keys go to the window wherever its focus is.
        auto* key = static_cast<QKeyEvent*>(event);
        if (isWindowKey(key)) {
            event->ignore();
            return true;
        }
        return false;
    }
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
