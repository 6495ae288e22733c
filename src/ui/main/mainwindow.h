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

    // The window's controls, for the program's wiring and the tests.
    DaySpread& daySpread() { return daySpread_; }
    const DaySpread& daySpread() const { return daySpread_; }
    QPushButton* randomButton() const { return randomButton_; }
    QToolButton* copyPictureButton() const { return copyPictureButton_; }
    QToolButton* helpButton() const { return helpButton_; }
    QPushButton* openListButton() const { return openListButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* copyTextButton() const { return copyTextButton_; }
    QPushButton* threeCardsButton() const { return threeCardsButton_; }
    QPushButton* nineCardsButton() const { return nineCardsButton_; }
    QPushButton* lineOfFiveButton() const { return lineOfFiveButton_; }
    QLabel* magicCardLabel() const { return magicCardLabel_; }
    CardPicture* magicPicture() const { return magicPicture_; }

    // Choice box n (1..3).
    QComboBox* choiceBox(int n) const { return boxes_[n]; }

    // Selects card n (1..72) in choice box 1..3 from code, or no selection for any other n;
    // runs no change operation.
    void selectChoice(int box, CardNo n);
    // Shows the card of choice box i and recomputes the spread.
    void showChosenCard(int i);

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
    int choiceIndex(int box) override;
    void selectIndex(int box, int index) override;
    void showCard(int position, CardNo n) override;
    void showMagicCard(const QString& labelText, CardNo n) override;
    void focusFirstBox() override;
    std::array<QString, 3> sourceTexts(CardSource source) override;
    SpreadState& state() override { return state_; }

    ChoiceBox* box(int i) const;

    std::array<ChoiceBox*, 4> boxes_{};        // 1..3
    std::array<CardPicture*, 11> pictures_{};  // 1..10
    std::array<QLabel*, 11> labels_{};         // 1..10
    KeyPreview* keyPreview_ = nullptr;
    bool ending_ = false;

private:
    DaySpread daySpread_;
    QPushButton* randomButton_ = nullptr;  // "Rnd"
    QToolButton* copyPictureButton_ = nullptr;  // "*"
    QToolButton* helpButton_ = nullptr;  // "?"
    QPushButton* openListButton_ = nullptr;  // "Open Lijst"
    QPushButton* saveButton_ = nullptr;  // "Bewaar"
    QPushButton* copyTextButton_ = nullptr;  // "Kopieer"
    QPushButton* threeCardsButton_ = nullptr;  // "3 Kaartjes"
    QPushButton* nineCardsButton_ = nullptr;  // "9 Vierkant"
    QPushButton* lineOfFiveButton_ = nullptr;  // "Lijn van 5", the default button
    QLabel* magicCardLabel_ = nullptr;
    CardPicture* magicPicture_ = nullptr;  // the Magic Card's picture, hidden
};
