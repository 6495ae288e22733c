#pragma once
// The nine-card window: a square of nine cards that narrows to a cross of five. The grid's
// rules are NineGrid; this window binds its cells to number boxes, pictures and labels.

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

#include "core/spreads/ninegrid.h"
#include "ui/spreads/spreadwidgets.h"
#include "ui/spreads/spreadwindowbase.h"

class GradientPanel;
class CardPicture;
class NineCardWindow;

// The grid's view of the window: the check boxes and the theme list run the grid's operations
// through their own signals, as a user's click would.
class NineBinding : public BoundCells<NineCells> {
public:
    explicit NineBinding(NineCardWindow* form);

    void revealCellPicture(int n) override;
    void setCornerVisible(int n, bool visible) override;
    bool crossMode() const override;
    void setCrossMode(bool on) override;
    bool zirnaOrder() const override;
    void setZirnaOrder(bool on) override;
    int themeIndex() const override;
    void selectTheme(int index) override;

private:
    NineCardWindow* form_;
};

class NineCardWindow : public SpreadWindowBase {
    Q_OBJECT
public:
    explicit NineCardWindow(SpreadState& state, QWidget* parent = nullptr);

    // The window's controls, for the program's wiring and the tests.
    GradientPanel* background() const { ensureBuilt(); return background_; }
    QPushButton* randomButton() const { ensureBuilt(); return randomButton_; }
    QCheckBox* zirnaOrderBox() const { ensureBuilt(); return zirnaOrderBox_; }
    QToolButton* clearButton() const { ensureBuilt(); return clearButton_; }
    QPushButton* homeButton() const { ensureBuilt(); return homeButton_; }
    QCheckBox* kruisBox() const { ensureBuilt(); return kruisBox_; }
    QPushButton* countCornersButton() const { ensureBuilt(); return countCornersButton_; }
    QLabel* themeLabel() const { ensureBuilt(); return themeLabel_; }
    QComboBox* themeBox() const { ensureBuilt(); return themeBox_; }
    QToolButton* helpButton() const { ensureBuilt(); return helpButton_; }
    QPushButton* lineOfFiveButton() const { ensureBuilt(); return lineOfFiveButton_; }
    QPushButton* copyTextButton() const { ensureBuilt(); return copyTextButton_; }
    QPushButton* openListButton() const { ensureBuilt(); return openListButton_; }
    QPushButton* saveButton() const { ensureBuilt(); return saveButton_; }
    QLabel* countedLabel() const { ensureBuilt(); return countedLabel_; }
    QPushButton* copyPictureButton() const { ensureBuilt(); return copyPictureButton_; }

    // The sunken frame around cell n (1-based).
    QFrame* cellFrame(int n) const { ensureBuilt(); return cellFrames_[n]; }
    // The picture and label of position n (1-based).
    CardPicture* cardPicture(int n) const { ensureBuilt(); return cells_.picture[n]; }
    QLabel* cardLabel(int n) const { ensureBuilt(); return cells_.label[n]; }
    // number box n (1-based, as the positions).
    QLineEdit* numberBox(int n) const { ensureBuilt(); return cells_.edit[n]; }

    NineGrid& grid() { ensureBuilt(); return grid_; }
    const NineGrid& grid() const { ensureBuilt(); return grid_; }
    CardNo card(int n) const { ensureBuilt(); return grid_.card(n); }
    CardNo countedCard() const { ensureBuilt(); return grid_.countedCard(); }

    // Empties the cross cells, and in square mode the corners too.
    void clearNine() { ensureBuilt(); grid_.clearNine(); }
    // Lays out the cards of a saved line from the list: a nine-card line as the square, a line
    // of five as the cross (its cards in the order centre, left, top, right, bottom); other
    // kinds lay out nothing. number(i) gives field i (1-based), or nothing for a field that is
    // no number: there it stops, keeps what it laid out so far, and returns false.
    bool layOutLine(LineKind kind, const std::function<std::optional<int>(int field)>& number);

    void applyCardEdit(int n) { ensureBuilt(); grid_.applyCardEdit(n); }
    void clickCentreBox() { ensureBuilt(); grid_.clickCentreBox(); }
    void drawRandom() { ensureBuilt(); grid_.drawNine(); }
    void clearCards() { ensureBuilt(); grid_.clearNine(); }
    void applyKruis() { ensureBuilt(); grid_.applyKruis(); }
    void applyZirnaOrder() { ensureBuilt(); grid_.applyZirnaOrder(); }
    void countCorners() { ensureBuilt(); grid_.countCorners(); }
    void applyTheme() { ensureBuilt(); grid_.setThemeCard(); }
    void copyText();
    void copyPicture();
    void save();
    void goToLineOfFive();
    void showHelp();
    void goHome();

    PrintedReading printedReading() const override;

protected:
    void buildControls() override;
    void takeStartingCards() override;
    void onDeleteKey() override { ensureBuilt(); grid_.clearNine(); }
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onHide();

    std::array<QFrame*, 10> cellFrames_{};
    NineBinding cells_;
    NineGrid grid_;

private:
    GradientPanel* background_ = nullptr;
    QPushButton* randomButton_ = nullptr;  // "Rnd"
    QCheckBox* zirnaOrderBox_ = nullptr;  // "Zirna"
    QToolButton* clearButton_ = nullptr;  // "X"
    QPushButton* homeButton_ = nullptr;
    QCheckBox* kruisBox_ = nullptr;  // "Kruislegging"
    QPushButton* countCornersButton_ = nullptr;  // "Hoeken uittellen"
    QLabel* themeLabel_ = nullptr;  // "Thema Kaart"
    QComboBox* themeBox_ = nullptr;
    QToolButton* helpButton_ = nullptr;  // "?"
    QPushButton* lineOfFiveButton_ = nullptr;  // "<< Lijn van 5"
    QPushButton* copyTextButton_ = nullptr;  // "Kopieer Tekst"
    QPushButton* openListButton_ = nullptr;  // "Open Lijst"
    QPushButton* saveButton_ = nullptr;  // "Bewaar"
    QLabel* countedLabel_ = nullptr;
    QPushButton* copyPictureButton_ = nullptr;  // "*"
};
