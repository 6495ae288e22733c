#pragma once
// The line-of-five window: five cards side by side and the counted-out "Opgeteld" card; it
// hands its cards on to the three-card window and, as a cross, to the nine-card window.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "core/spreads/spreadrules.h"
#include "ui/spreads/spreadwidgets.h"
#include "ui/spreads/spreadwindowbase.h"

class GradientPanel;
class CardPicture;

class LineOfFiveWindow : public SpreadWindowBase {
    Q_OBJECT
public:
    explicit LineOfFiveWindow(SpreadState& state, QWidget* parent = nullptr);

    GradientPanel* background;
    // Number box n (1-based, as the positions).
    QLineEdit* numberBox(int n) const { return cells_.edit[n]; }
    // The picture and label of position n (1-based).
    CardPicture* cardPicture(int n) const { return cells_.picture[n]; }
    QLabel* cardLabel(int n) const { return cells_.label[n]; }
    QLabel* opgeteldLabel;
    QPushButton* randomButton;      // "Rnd"
    QToolButton* helpButton;        // "?"
    QPushButton* threeCardsButton;  // "<3"
    QPushButton* nineCardsButton;   // ">9"
    QPushButton* homeButton;
    QPushButton* openListButton;     // "Open Lijst"
    QPushButton* copyTextButton;     // "Kopieer Tekst"
    QPushButton* saveButton;         // "Bewaar"
    QToolButton* clearButton;        // "X"
    QPushButton* copyPictureButton;  // "*"

    // The cards of positions 1..5 (0 for an empty box) and the counted-out card.
    CardNo card(int n) const { return line_.card(n); }
    CardNo opgeteld() const { return line_.opgeteld(); }

    void ApplyCardEdit(int n) { line_.ApplyCardEdit(n); }
    void drawRandom();
    void copyText();
    void copyPicture();
    void save();
    void goToThreeCards();
    void goToNineCards();
    void clearCards();
    void showHelp();
    void goHome();

    PrintedReading printedReading() const override;

protected:
    void takeStartingCards() override;
    void onDeleteKey() override { clearCards(); }

private:
    BoundCells<SpreadCells> cells_;
    SpreadLine line_;
};
