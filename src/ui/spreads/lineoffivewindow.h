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

    // The window's controls, for the program's wiring and the tests.
    GradientPanel* background() const { ensureBuilt(); return background_; }
    QLabel* countedLabel() const { ensureBuilt(); return countedLabel_; }
    QPushButton* randomButton() const { ensureBuilt(); return randomButton_; }
    QToolButton* helpButton() const { ensureBuilt(); return helpButton_; }
    QPushButton* threeCardsButton() const { ensureBuilt(); return threeCardsButton_; }
    QPushButton* nineCardsButton() const { ensureBuilt(); return nineCardsButton_; }
    QPushButton* homeButton() const { ensureBuilt(); return homeButton_; }
    QPushButton* openListButton() const { ensureBuilt(); return openListButton_; }
    QPushButton* copyTextButton() const { ensureBuilt(); return copyTextButton_; }
    QPushButton* saveButton() const { ensureBuilt(); return saveButton_; }
    QToolButton* clearButton() const { ensureBuilt(); return clearButton_; }
    QPushButton* copyPictureButton() const { ensureBuilt(); return copyPictureButton_; }

    // number box n (1-based, as the positions).
    QLineEdit* numberBox(int n) const { ensureBuilt(); return cells_.edit[n]; }
    // The picture and label of position n (1-based).
    CardPicture* cardPicture(int n) const { ensureBuilt(); return cells_.picture[n]; }
    QLabel* cardLabel(int n) const { ensureBuilt(); return cells_.label[n]; }

    // The cards of positions 1..5 (0 for an empty box) and the counted-out card.
    CardNo card(int n) const { ensureBuilt(); return line_.card(n); }
    CardNo countedCard() const { ensureBuilt(); return line_.countedCard(); }

    void applyCardEdit(int n) { ensureBuilt(); line_.applyCardEdit(n); }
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
    void buildControls() override;
    void takeStartingCards() override;
    void onDeleteKey() override { ensureBuilt(); clearCards(); }

private:
    BoundCells<SpreadCells> cells_;
    SpreadLine line_;

private:
    GradientPanel* background_ = nullptr;
    QLabel* countedLabel_ = nullptr;
    QPushButton* randomButton_ = nullptr;  // "Rnd"
    QToolButton* helpButton_ = nullptr;  // "?"
    QPushButton* threeCardsButton_ = nullptr;  // "<3"
    QPushButton* nineCardsButton_ = nullptr;  // ">9"
    QPushButton* homeButton_ = nullptr;
    QPushButton* openListButton_ = nullptr;  // "Open Lijst"
    QPushButton* copyTextButton_ = nullptr;  // "Kopieer Tekst"
    QPushButton* saveButton_ = nullptr;  // "Bewaar"
    QToolButton* clearButton_ = nullptr;  // "X"
    QPushButton* copyPictureButton_ = nullptr;  // "*"
};
