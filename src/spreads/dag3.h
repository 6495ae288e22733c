#pragma once
// The three-card window: three day cards side by side, the counted-out "Opgeteld" card, and
// "Rnd K1+K3", which keeps card 2 and draws the outer two so that they count out to it.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include "spreads/spreadrules.h"
#include "spreads/spreadwidgets.h"

class TGradientPanel;
class CardPicture;

class TForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    TGradientPanel* GradientPanel1;
    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    CardPicture* Image1;
    CardPicture* Image2;
    CardPicture* Image3;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* lbUitkomst;
    QPushButton* btRandom;  // "Rnd K1+K3"
    QPushButton* btGo5;     // ">>5"
    QPushButton* btHome;
    QPushButton* btOpen;    // "Open Lijst"
    QPushButton* btKopie;   // "Kopieer Tekst"
    QPushButton* btBewaar;  // "Bewaar"
    QToolButton* btWis3;    // "X"
    QPushButton* btScreen;  // "*"

    // The cards of positions 1..3 (0 for an empty box) and the counted-out card.
    CardNo Dag3Card(int n) const { return line_.card(n); }
    CardNo Dag3Opgeteld() const { return line_.opgeteld(); }

    void ApplyCardEdit(int n) { line_.ApplyCardEdit(n); }
    void btRandomClick();
    void btKopieClick();
    void btScreenClick();
    void btBewaarClick();
    void btOpenClick();
    void btGo5Click();
    void btWis3Click();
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
