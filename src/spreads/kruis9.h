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

#include "spreads/ninegrid.h"
#include "spreads/spreadwidgets.h"

class TGradientPanel;
class CardPicture;
class TForm3;

// The grid's view of the window: the check boxes and the theme list run the grid's operations
// through their own signals, as a user's click would.
class NineBinding : public BoundCells<NineCells> {
public:
    explicit NineBinding(TForm3* form);

    void revealCellPicture(int n) override;
    void setCornerVisible(int n, bool visible) override;
    bool crossMode() const override;
    void setCrossMode(bool on) override;
    bool zirnaOrder() const override;
    void setZirnaOrder(bool on) override;
    int themeIndex() const override;
    void selectTheme(int index) override;

private:
    TForm3* form_;
};

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    TGradientPanel* GradientPanel1;
    QFrame* Bevel1;
    QFrame* Bevel2;
    QFrame* Bevel3;
    QFrame* Bevel4;
    QFrame* Bevel5;
    QFrame* Bevel6;
    QFrame* Bevel7;
    QFrame* Bevel8;
    QFrame* Bevel9;
    CardPicture* Image1;
    CardPicture* Image2;
    CardPicture* Image3;
    CardPicture* Image4;
    CardPicture* Image5;
    CardPicture* Image6;
    CardPicture* Image7;
    CardPicture* Image8;
    CardPicture* Image9;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;  // the centre label
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QPushButton* btRandom;   // "Rnd"
    QCheckBox* cbZirna;      // "Zirna"
    QToolButton* btWissen;   // "X"
    QPushButton* btHome;
    QCheckBox* cbKruis;      // "Kruislegging"
    QPushButton* btHoeken;   // "Hoeken uittellen"
    QLabel* Label10;         // "Thema Kaart"
    QComboBox* cbThema;
    QToolButton* btHelp;     // "?"
    QPushButton* btGoLijn5;  // "<< Lijn van 5"
    QPushButton* btKopie;    // "Kopieer Tekst"
    QPushButton* btOpen;     // "Open Lijst"
    QPushButton* btBewaar;   // "Bewaar"
    QLabel* lbUitkomst;
    QPushButton* btScherm;   // "*"

    NineGrid& Grid() { return grid_; }
    const NineGrid& Grid() const { return grid_; }
    CardNo Kruis9Card(int n) const { return grid_.card(n); }
    CardNo Kruis9Opgeteld() const { return grid_.opgeteld(); }

    // Empties the cross cells, and in square mode the corners too.
    void ClearNine() { grid_.ClearNine(); }

    void ApplyCardEdit(int n) { grid_.ApplyCardEdit(n); }
    void Edit5Click() { grid_.Edit5Click(); }
    void btRandomClick() { grid_.DrawNine(); }
    void btWissenClick() { grid_.ClearNine(); }
    void cbKruisClick() { grid_.ApplyKruis(); }
    void cbZirnaClick() { grid_.ApplyZirnaOrder(); }
    void btHoekenClick() { grid_.CountCorners(); }
    void cbThemaChange() { grid_.SetThemeCard(); }
    void btKopieClick();
    void btSchermClick();
    void btOpenClick();
    void btBewaarClick();
    void btGoLijn5Click();
    void btHelpClick();
    void btHomeClick();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void FormHide();
    void FormKeyDown(QKeyEvent* event);

    NineBinding cells_;
    NineGrid grid_;
};
