#pragma once
// The three-card window: three day cards side by side, the counted-out "Opgeteld" card, and
// "Rnd K1+K3", which keeps card 2 and draws the outer two so that they count out to it.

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

class ThreeCardWindow : public SpreadWindowBase {
    Q_OBJECT
public:
    explicit ThreeCardWindow(SpreadState& state, QWidget* parent = nullptr);

    GradientPanel* background;
    // Number box n (1-based, as the positions).
    QLineEdit* numberBox(int n) const { return cells_.edit[n]; }
    // The picture and label of position n (1-based).
    CardPicture* cardPicture(int n) const { return cells_.picture[n]; }
    QLabel* cardLabel(int n) const { return cells_.label[n]; }
    QLabel* opgeteldLabel;
    QPushButton* randomButton;      // "Rnd K1+K3"
    QPushButton* lineOfFiveButton;  // ">>5"
    QPushButton* homeButton;
    QPushButton* openListButton;     // "Open Lijst"
    QPushButton* copyTextButton;     // "Kopieer Tekst"
    QPushButton* saveButton;         // "Bewaar"
    QToolButton* clearButton;        // "X"
    QPushButton* copyPictureButton;  // "*"

    // The cards of positions 1..3 (0 for an empty box) and the counted-out card.
    CardNo card(int n) const { return line_.card(n); }
    CardNo opgeteld() const { return line_.opgeteld(); }

    void ApplyCardEdit(int n) { line_.ApplyCardEdit(n); }
    void drawRandom();
    void copyText();
    void copyPicture();
    void save();
    void goToLineOfFive();
    void clearCards();
    void goHome();

    PrintedReading printedReading() const override;

protected:
    void takeStartingCards() override;

private:
    BoundCells<SpreadCells> cells_;
    SpreadLine line_;
};
