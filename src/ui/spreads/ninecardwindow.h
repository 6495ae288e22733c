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

#include "core/spreads/ninegrid.h"
#include "ui/controls/cardwindow.h"
#include "ui/spreads/spreadwidgets.h"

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

class NineCardWindow : public CardWindow {
    Q_OBJECT
public:
    explicit NineCardWindow(SpreadState& state, QWidget* parent = nullptr);

    GradientPanel* background;
    // The sunken frame around cell n (1-based).
    QFrame* cellFrame(int n) const { return cellFrames_[n]; }
    // The picture and label of position n (1-based).
    CardPicture* cardPicture(int n) const { return cells_.picture[n]; }
    QLabel* cardLabel(int n) const { return cells_.label[n]; }
    // Number box n (1-based, as the positions).
    QLineEdit* numberBox(int n) const { return cells_.edit[n]; }
    QPushButton* randomButton;  // "Rnd"
    QCheckBox* zirnaOrderBox;   // "Zirna"
    QToolButton* clearButton;   // "X"
    QPushButton* homeButton;
    QCheckBox* kruisBox;              // "Kruislegging"
    QPushButton* countCornersButton;  // "Hoeken uittellen"
    QLabel* themeLabel;               // "Thema Kaart"
    QComboBox* themeBox;
    QToolButton* helpButton;        // "?"
    QPushButton* lineOfFiveButton;  // "<< Lijn van 5"
    QPushButton* copyTextButton;    // "Kopieer Tekst"
    QPushButton* openListButton;    // "Open Lijst"
    QPushButton* saveButton;        // "Bewaar"
    QLabel* opgeteldLabel;
    QPushButton* copyPictureButton;  // "*"

    NineGrid& grid() { return grid_; }
    const NineGrid& grid() const { return grid_; }
    CardNo card(int n) const { return grid_.card(n); }
    CardNo opgeteld() const { return grid_.opgeteld(); }

    // Empties the cross cells, and in square mode the corners too.
    void ClearNine() { grid_.ClearNine(); }

    void ApplyCardEdit(int n) { grid_.ApplyCardEdit(n); }
    void clickCentreBox() { grid_.clickCentreBox(); }
    void drawRandom() { grid_.DrawNine(); }
    void clearCards() { grid_.ClearNine(); }
    void applyKruis() { grid_.ApplyKruis(); }
    void applyZirnaOrder() { grid_.ApplyZirnaOrder(); }
    void countCorners() { grid_.CountCorners(); }
    void applyTheme() { grid_.SetThemeCard(); }
    void copyText();
    void copyPicture();
    void openList();
    void save();
    void goToLineOfFive();
    void showHelp();
    void goHome();

    PrintedReading printedReading() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onShow();
    void onHide();
    void onKey(QKeyEvent* event);

    std::array<QFrame*, 10> cellFrames_{};
    NineBinding cells_;
    NineGrid grid_;
};
