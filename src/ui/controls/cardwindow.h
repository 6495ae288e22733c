#pragma once
// The base of the four card windows: the shared state they are handed, and the requests they
// make of the rest of the program. A card window never calls another window; the program's
// wiring (app/) connects these signals.

#include <QWidget>

#include "core/export/readingpage.h"
#include "core/spreads/spreadstate.h"
#include "ui/controls/look.h"

class CardWindow;
// "Afdrukken…" (Ctrl+P) and "Opslaan als PDF…" of a card window: its printedReading().
void addReadingPrint(CardWindow* window);

class CardPicture;
class QLabel;
// A card as the window shows it: its picture, place, label and hint.
PrintedCard printedCardOf(const QWidget* window, const CardPicture* picture, const QLabel* label,
                          int position);

class CardWindow : public QWidget {
    Q_OBJECT
public:
    CardWindow(SpreadState& state, QWidget* parent) : QWidget(parent, Qt::Window), state_(state) {
        keepLightPalette(this);
        addReadingPrint(this);
    }

    // The reading on screen as a printed page shows it: this window's cards in their places.
    virtual PrintedReading printedReading() const = 0;

    // A window that waits for its first use builds its controls here: its accessors and
    // operations call this first, and so does its first show. The window itself (its title,
    // place and size) is there from the start.
    void ensureBuilt() const {
        if (!built_) const_cast<CardWindow*>(this)->build();
    }
    // Whether the controls are there; a window not built yet was never shown nor used.
    bool isBuilt() const { return built_; }
    void setVisible(bool visible) override;

signals:
    // Show that window (this one hides itself first where it should).
    void windowRequested(SpreadWindow window);
    // A spread window is being shown: the main window makes way for it.
    void mainWindowReplaced();
    // Escape or the close box of a spread window ends the program.
    void programCloseRequested();
    void helpRequested();
    // The list window, shown with all lines and narrowed to these kinds ("Open Lijst", end).
    void listOpened(bool three, bool five, bool nine);
    // The list window narrowed to these kinds, whether or not it is open (on every show).
    void listNarrowed(bool three, bool five, bool nine);
    // The state holds the next line's fields: save it.
    void saveRequested();

protected:
    // Called by the constructor of a window whose controls are built on first use: a window
    // the user never opens then costs the start nothing.
    void buildOnFirstUse() { built_ = false; }
    // Makes the controls of such a window, once.
    virtual void buildControls() {}

    SpreadState& state_;

private:
    void build() {
        built_ = true;
        buildControls();
    }
    bool built_ = true;
};
