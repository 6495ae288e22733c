#pragma once
// The line-of-five window: five cards side by side and the counted-out "Opgeteld" card; it
// hands its cards on to the three-card window and, as a cross, to the nine-card window.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "spreads/spreadrules.h"
#include "spreads/spreadwidgets.h"

class TGradientPanel;
class CardPicture;

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    TGradientPanel* GradientPanel1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    CardPicture* Image1;
    CardPicture* Image2;
    CardPicture* Image3;
    CardPicture* Image4;
    CardPicture* Image5;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* lbUitkomst;
    QPushButton* btRandom;  // "Rnd"
    QToolButton* btHelp;    // "?"
    QPushButton* btGo3;     // "<3"
    QPushButton* btGoNine;  // ">9"
    QPushButton* btHome;
    QPushButton* btOpen;    // "Open Lijst"
    QPushButton* btKopie;   // "Kopieer Tekst"
    QPushButton* btBewaar;  // "Bewaar"
    QToolButton* btWisit;   // "X"
    QPushButton* btScreen;  // "*"

    // The cards of positions 1..5 (0 for an empty box) and the counted-out card.
    CardNo Lijn5Card(int n) const { return line_.card(n); }
    CardNo Lijn5Opgeteld() const { return line_.opgeteld(); }

    void ApplyCardEdit(int n) { line_.ApplyCardEdit(n); }
    void btRandomClick();
    void btKopieClick();
    void btScreenClick();
    void btBewaarClick();
    void btOpenClick();
    void btGo3Click();
    void btGoNineClick();
    void btWisitClick();
    void btHelpClick();
    void btHomeClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormShow();
    void FormKeyDown(QKeyEvent* event);

    BoundCells<SpreadCells> cells_;
    SpreadLine line_;
};
