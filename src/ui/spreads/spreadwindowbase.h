#pragma once
// The base of the three spread windows: what they do alike when shown, on their keys and when
// closed. Each window adds only where it takes its cards from and what Delete does.

#include <QWidget>

#include "core/journal/savedline.h"
#include "ui/controls/cardwindow.h"

class QAbstractButton;
class QCloseEvent;
class QKeyEvent;
class QPushButton;
class QShowEvent;

class SpreadWindowBase : public CardWindow {
    Q_OBJECT
public:
    // The list window, shown with all lines and narrowed to this window's kind ("Open Lijst",
    // end).
    void openList();

protected:
    // kind: the lines of the list this window narrows it to.
    SpreadWindowBase(SpreadState& state, LineKind kind, QWidget* parent);

    // Fills the cells from the window the user comes from, on every show.
    virtual void takeStartingCards() = 0;
    // The Delete key: nothing unless the window clears its cards on it.
    virtual void onDeleteKey() {}
    // Hides this window and asks for that one.
    void leaveFor(SpreadWindow window);
    // The "*" button at geometry with its hint: the window as a picture, on Alt+A too. Like
    // the other buttons the layout keeps out of the Tab order, it takes no focus.
    QPushButton* newCopyPictureButton(const QRect& geometry, const QString& hint);
    // Keys for the buttons Tab passes by, so that the keyboard alone reaches every action:
    // Alt+R draws, Alt+K copies the text, Alt+X clears, F1 helps (where there is help).
    static void giveButtonKeys(QAbstractButton* random, QAbstractButton* copyText,
                               QAbstractButton* clear, QAbstractButton* help = nullptr);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void onShow();
    void onKey(QKeyEvent* event);

    LineKind kind_;
};
