#include "ui/help/helpwindow.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

#include "core/help/helptext.h"
#include "ui/controls/fittext.h"
#include "ui/controls/keypreview.h"
#include "ui/controls/look.h"
#include "ui/controls/onscreen.h"

HelpWindow::HelpWindow(const QWidget* centreOver, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      centreOver_(centreOver) {
    setWindowTitle(QStringLiteral("Help Info"));
    setFixedSize(427, 586);
    setFont(uiFont(11));
    keepOnScreen(this);
}

void HelpWindow::setVisible(bool visible) {
    if (visible) ensureBuilt();
    QWidget::setVisible(visible);
}

void HelpWindow::ensureBuilt() const {
    if (built_) return;
    auto* self = const_cast<HelpWindow*>(this);
    self->built_ = true;
    self->buildControls();
}

void HelpWindow::buildControls() {
    helpText_ = new QPlainTextEdit(this);
    helpText_->setGeometry(8, 8, 417, 541);
    helpText_->setFont(uiFont(13));
    helpText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpText_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    helpText_->setAccessibleName(QStringLiteral("Helptekst"));
    // Tab leaves the text for the button instead of typing a tab into it: no keyboard trap.
    helpText_->setTabChangesFocus(true);

    closeButton_ = new QPushButton(QStringLiteral("Sluiten"), this);
    closeButton_->setGeometry(329, 555, 75, 25);
    connect(closeButton_, &QPushButton::clicked, this, &HelpWindow::closeClicked);
    new KeyPreview(this, {});  // Enter presses the focused button, as in every window
    fitCaptions(this);
}

void HelpWindow::fillText() const {
    if (textFilled_) return;
    ensureBuilt();
    textFilled_ = true;
    // Set once: whatever the user types into it stays until the program ends.
    helpText_->setPlainText(::helpText());
}

void HelpWindow::showEvent(QShowEvent* event) {
    fillText();
    QWidget::showEvent(event);
}

// Closing only hides the window (it lives for the whole run).
void HelpWindow::closeClicked() {
    close();
}

void HelpWindow::showHelp() {
    if (!isVisible()) {
        // Centre over the window it belongs to (the main window), kept on its screen.
        QRect frame = frameGeometry();
        QScreen* screen = nullptr;
        if (centreOver_ != nullptr) {
            frame.moveCenter(centreOver_->frameGeometry().center());
            screen = centreOver_->screen();
        }
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect avail = screen->availableGeometry();
            if (centreOver_ == nullptr) frame.moveCenter(avail.center());
            frame.moveRight(std::min(frame.right(), avail.right()));
            frame.moveBottom(std::min(frame.bottom(), avail.bottom()));
            frame.moveLeft(std::max(frame.left(), avail.left()));
            frame.moveTop(std::max(frame.top(), avail.top()));
        }
        move(frame.topLeft());
        show();
    }
    raise();
    activateWindow();
}
