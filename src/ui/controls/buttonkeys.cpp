#include "ui/controls/buttonkeys.h"

#include <QAbstractButton>
#include <QShortcut>

void giveKey(QAbstractButton* button, const QKeySequence& key) {
    auto* shortcut = new QShortcut(key, button->window());
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled()) button->click();
    });
}

void giveKey(QWidget* widget, const QKeySequence& key, void (*then)(QWidget*)) {
    auto* shortcut = new QShortcut(key, widget->window());
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, widget, [widget, then] {
        if (!widget->isVisible() || !widget->isEnabled()) return;
        widget->setFocus(Qt::ShortcutFocusReason);
        if (then != nullptr) then(widget);
    });
}
