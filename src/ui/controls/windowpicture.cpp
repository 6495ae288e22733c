#include "ui/controls/windowpicture.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QWidget>

#include <array>


bool copyWindowPicture(QWidget* window, int topRows, int rightStrip) {
    if (window == nullptr) return false;
    // The client area as it is now, not as it was designed: the window may have been resized.
    const QRect area(0, topRows, window->width() - rightStrip, window->height() - topRows);
    // An empty rectangle would make grab() take the whole window.
    if (area.width() <= 0 || area.height() <= 0) return false;
    const QImage picture = window->grab(area).toImage();
    if (picture.isNull()) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    clipboard->setImage(picture);
    // A desktop may refuse it: a Wayland compositor gives the clipboard only to a program of a
    // seat (keyboard and mouse). Success is what the clipboard now holds.
    const QMimeData* held = clipboard->mimeData();
    return held != nullptr && held->hasImage();
}
