#pragma once
// The main window: the day spread and the hub of the program.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>

#include "dayspread/dayspread.h"
#include "deck/cardposition.h"

class ChoiceBox;
class KeyPreview;
class QKeyEvent;

class TForm1 : public QWidget, private DaySpreadView {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;

    DaySpread Day;

    // Selects card n (1..72) in choice box 1..3 from code, or no selection for any other n;
    // runs no change operation.
    void SelectChoice(int box, CardNo n);
    // Shows the card of choice box i and recomputes the spread.
    void ShowChosenCard(int i);

    QPushButton* btGO;       // "Rnd"
    QToolButton* btBigImg;   // "*"
    QToolButton* btHelp;     // "?"
    QPushButton* btOpenen;   // "Open Lijst"
    QPushButton* btBewaren;  // "Bewaar"
    QPushButton* bt10X;      // "Kopieer"
    QPushButton* bt3kaart;   // "3 Kaartjes"
    QPushButton* btNegen;    // "9 Vierkant"
    QPushButton* btVijf;     // "Lijn van 5", the default button
    QLabel* lbMagCard;
    CardPicture* Image11;    // the Magic Card's picture, hidden
    CardPicture* Image1;
    CardPicture* Image2;
    CardPicture* Image3;
    CardPicture* Image4;
    CardPicture* Image5;
    CardPicture* Image6;
    CardPicture* Image7;
    CardPicture* Image8;
    CardPicture* Image9;
    CardPicture* Image10;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;

    void btGOClick();
    void bt10XClick();
    void btOpenenClick();
    void btBewarenClick();
    void bt3kaartClick();
    void btVijfClick();
    void btNegenClick();
    void btHelpClick();
    void btBigImgClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormShow();
    void FormClose();
    void FormKeyDown(QKeyEvent* event);
    void ComboBoxKeyDown(int box, int direction);

    // DaySpreadView
    int ChoiceIndex(int box) override;
    void SelectIndex(int box, int index) override;
    void ShowCard(int position, CardNo n) override;
    void ShowMagicCard(const QString& labelText, CardNo n) override;
    void FocusFirstBox() override;
    std::array<QString, 3> SourceTexts(CardSource source) override;

    ChoiceBox* box(int i) const;

    std::array<ChoiceBox*, 4> boxes_{};             // 1..3
    std::array<CardPicture*, 11> pictures_{};       // 1..10
    std::array<QLabel*, 11> labels_{};              // 1..10
    KeyPreview* keyPreview_ = nullptr;
    bool ending_ = false;
};
