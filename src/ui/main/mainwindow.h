#pragma once
// The main window: the day spread and the hub of the program.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

#include <array>

#include "core/spreads/dayspread.h"
#include "ui/controls/cardpicture.h"
#include "ui/controls/cardwindow.h"
#include "ui/main/choicebox.h"

class KeyPreview;
class QKeyEvent;

class MainWindow : public CardWindow, private DaySpreadView {
    Q_OBJECT
public:
    explicit MainWindow(SpreadState& state, QWidget* parent = nullptr);

    // Choice box n (1..3).
    QComboBox* choiceBox(int n) const { return boxes_[n]; }

    DaySpread daySpread;

    // Selects card n (1..72) in choice box 1..3 from code, or no selection for any other n;
    // runs no change operation.
    void SelectChoice(int box, CardNo n);
    // Shows the card of choice box i and recomputes the spread.
    void ShowChosenCard(int i);

    QPushButton* randomButton;       // "Rnd"
    QToolButton* copyPictureButton;  // "*"
    QToolButton* helpButton;         // "?"
    QPushButton* openListButton;     // "Open Lijst"
    QPushButton* saveButton;         // "Bewaar"
    QPushButton* copyTextButton;     // "Kopieer"
    QPushButton* threeCardsButton;   // "3 Kaartjes"
    QPushButton* nineCardsButton;    // "9 Vierkant"
    QPushButton* lineOfFiveButton;   // "Lijn van 5", the default button
    QLabel* magicCardLabel;
    CardPicture* magicPicture;  // the Magic Card's picture, hidden
    // The picture and label of position n (1-based).
    CardPicture* cardPicture(int n) const { return pictures_[n]; }
    QLabel* cardLabel(int n) const { return labels_[n]; }

    void drawRandom();
    void copyText();
    void openList();
    void save();
    void goToThreeCards();
    void goToLineOfFive();
    void goToNineCards();
    void showHelp();
    void copyPicture();

    PrintedReading printedReading() const override;

signals:
    // "Open Lijst": the list window with every line.
    void wholeListRequested();
    // The program ends: the run's backup is to be deleted (if it is still this run's).
    void programEnding();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void onShow();
    void onClose();
    void onKey(QKeyEvent* event);
    void choiceBoxKey(int box, int direction);

    // DaySpreadView
    int ChoiceIndex(int box) override;
    void SelectIndex(int box, int index) override;
    void ShowCard(int position, CardNo n) override;
    void ShowMagicCard(const QString& labelText, CardNo n) override;
    void FocusFirstBox() override;
    std::array<QString, 3> SourceTexts(CardSource source) override;
    SpreadState& state() override { return state_; }

    ChoiceBox* box(int i) const;

    std::array<ChoiceBox*, 4> boxes_{};        // 1..3
    std::array<CardPicture*, 11> pictures_{};  // 1..10
    std::array<QLabel*, 11> labels_{};         // 1..10
    KeyPreview* keyPreview_ = nullptr;
    bool ending_ = false;
};
