#include "ui/controls/buttonkeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QShortcut>

namespace {

// The button's own shortcut (which a screen reader announces as its key) clicks it at once:
// without the moment of a pressed look, and without taking the focus from where Tab left it.
class ClickOnKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Shortcut) return false;
        auto* button = static_cast<QAbstractButton*>(watched);
        if (button->isVisible() && button->isEnabled()) button->click();
        return true;
    }
};

// The key at the end of the tool tip, where a mouse user finds it.
void tellKey(QWidget* widget, const QKeySequence& key) {
    const QString text = key.toString(QKeySequence::NativeText);
    QString tip = widget->toolTip();
    if (tip.contains(text)) return;
    widget->setToolTip(tip.isEmpty() ? text : tip + QStringLiteral(" (") + text + QLatin1Char(')'));
}

}  // namespace

void giveKey(QAbstractButton* button, const QKeySequence& key) {
    button->setShortcut(key);
    button->installEventFilter(new ClickOnKey(button));
    tellKey(button, key);
}

void giveKey(QWidget* widget, const QKeySequence& key, void (*then)(QWidget*)) {
    auto* shortcut = new QShortcut(key, widget->window());
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, widget, [widget, then] {
        if (!widget->isVisible() || !widget->isEnabled()) return;
        widget->setFocus(Qt::ShortcutFocusReason);
        if (then != nullptr) then(widget);
    });
    tellKey(widget, key);
}
