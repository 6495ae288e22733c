/*
 * Corrects a window's position when it is shown. keepOnScreen installs a ScreenKeeper as event
 * filter on the window; at a show event it passes the frame and a screen's available area to
 * placeOnScreen, and moves the window if the top left corner changed.
 */
#include "ui/controls/onscreen.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "core/base/screenplace.h"

namespace {

class ScreenKeeper : public QObject {
public:
    // The window is also the parent, so the filter is deleted along with it.
    explicit ScreenKeeper(QWidget* window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window is on screen: moving it now, it never shows
        // anywhere else.
        if (watched == window_ && event->type() == QEvent::Show) place();
        return false;
    }

private:
    void place() {
        const QRect frame = window_->frameGeometry();
        QScreen* screen = QGuiApplication::screenAt(frame.center());
        // screenAt finds nothing when the frame's centre lies outside every screen.
        if (screen == nullptr) screen = window_->screen();
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) return;
        const QRect placed = placeOnScreen(frame, screen->availableGeometry());
        if (placed.topLeft() != frame.topLeft()) window_->move(placed.topLeft());
    }

    QWidget* window_;
};

}  // namespace

void keepOnScreen(QWidget* window) { window->installEventFilter(new ScreenKeeper(window)); }
