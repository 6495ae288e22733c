/*
 * Turns the show, close and key events of a spread window into signals and into calls of the hooks
 * that window overrides. A show leads through onShow to takeStartingCards, and the KeyPreview made
 * in the constructor hands its keys to onKey. kind_ keeps its value from construction and decides
 * the flags of both list signals.
 */
#include "ui/spreads/spreadwindowbase.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>

#include "core/base/seams.h"
#include "ui/controls/buttonkeys.h"
#include "ui/controls/keypreview.h"
#include "ui/controls/look.h"
#include "ui/controls/onscreen.h"
#include "ui/spreads/spreadwidgets.h"

SpreadWindowBase::SpreadWindowBase(SpreadState& state, LineKind kind, QWidget* parent)
    : CardWindow(state, parent), kind_(kind) {
    new KeyPreview(this, [this](QKeyEvent* e) { onKey(e); });
    keepOnScreen(this);
}

void SpreadWindowBase::openList() {
    // One flag per kind, in the order three, five, nine: LineKind::Five sends false, true, false.
    emit listOpened(kind_ == LineKind::Three, kind_ == LineKind::Five, kind_ == LineKind::Nine);
}

void SpreadWindowBase::leaveFor(SpreadWindow window) {
    // Hidden before the signal, so that a directly connected receiver finds this window already
    // gone when it brings up the next.
    hide();
    emit windowRequested(window);
}

QPushButton* SpreadWindowBase::newCopyPictureButton(const QRect& geometry, const QString& hint) {
    QPushButton* button = newButton(this, QStringLiteral("*"), geometry);
    setButtonFont(button, 20, true, Colors::Purple);
    setHint(button, hint);
    button->setAccessibleName(QStringLiteral("Kopieer afbeelding naar klembord"));
    button->setFocusPolicy(Qt::ClickFocus);
    giveKey(button, QKeySequence(Qt::ALT | Qt::Key_A));
    return button;
}

void SpreadWindowBase::giveButtonKeys(QAbstractButton* random, QAbstractButton* copyText,
                                      QAbstractButton* clear, QAbstractButton* help) {
    giveKey(random, QKeySequence(Qt::ALT | Qt::Key_R));
    giveKey(copyText, QKeySequence(Qt::ALT | Qt::Key_K));
    giveKey(clear, QKeySequence(Qt::ALT | Qt::Key_X));
    if (help != nullptr) giveKey(help, QKeySequence(Qt::Key_F1));
}

void SpreadWindowBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring from the task bar is no new show.
    if (!event->spontaneous()) onShow();
}

// The box changes of takeStartingCards are through before takeCarriedSave is called; in
// ThreeCardWindow they run applyCardEdit on the way.
void SpreadWindowBase::onShow() {
    rng().reseed();
    emit mainWindowReplaced();
    takeStartingCards();
    state_.takeCarriedSave();
    // Whether or not the list window is open.
    emit listNarrowed(kind_ == LineKind::Three, kind_ == LineKind::Five, kind_ == LineKind::Nine);
}

void SpreadWindowBase::onKey(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Home:
            // The key only goes back: unlike some Home buttons it changes no route or mode.
            leaveFor(SpreadWindow::Main);
            break;
        case Qt::Key_Escape:
            emit programCloseRequested();
            break;
        case Qt::Key_Delete:
            onDeleteKey();
            break;
        case Qt::Key_End:
            openList();
            break;
        default:
            break;
    }
}

// Only a real close gets here: the hide() in leaveFor sends no close event, so changing windows
// does not ask the program to end.
void SpreadWindowBase::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    emit programCloseRequested();
}
