#pragma once
// The day spread: three chosen cards grow into ten counted-out cards and a hidden Magic Card.

#include <QString>

#include <array>

#include "core/deck/deck.h"

struct SpreadState;

// Where the main window takes its three cards back from when it is shown again.
enum class CardSource { None, ThreeCard, LineOfFive, NineCard };

// The source that belongs to a value of the route (4 and unknown routes: none).
CardSource takeBackSource(int route);

// What the day spread needs from the window that shows it. The window implements it; the
// spread itself holds no widgets.
class DaySpreadView {
public:
    virtual ~DaySpreadView() = default;
    // List index (0..71) of the card chosen in box 1..3, or -1 when the box holds no label.
    virtual int choiceIndex(int box) = 0;
    // Selects list index 0..71 in box 1..3, or nothing for -1; runs no change operation.
    virtual void selectIndex(int box, int index) = 0;
    // Shows card n (0..72) at position 1..10: picture, label, hint.
    virtual void showCard(int position, CardNo n) = 0;
    // Shows the Magic Card: the label text and the hidden picture of card n.
    virtual void showMagicCard(const QString& labelText, CardNo n) = 0;
    // Gives choice box 1 the keyboard focus.
    virtual void focusFirstBox() = 0;
    // The texts of the three number boxes that a source hands back, for boxes 1, 2, 3.
    virtual std::array<QString, 3> sourceTexts(CardSource source) = 0;
    // The state the card windows share (the route, whether the spread is saved).
    virtual SpreadState& state() = 0;
};

struct DaySpread {
    std::array<CardNo, 11> DayCards{};   // 1..10; 1..3 chosen, 4..10 counted out
    std::array<int, 11> MagicTerms{};    // 1..10
    CardNo MagicCardNo = 0;              // 1..44 once computed
    QString DaySummary;
    QString DayCopyText;

    // Takes the card of choice box i (1..3) into the spread and recounts it.
    void showChosenCard(DaySpreadView& view, int i);
    // Counts out positions 4..10, then the Magic Card and the texts; does nothing while one of
    // the three chosen cards is missing, so the last complete spread stays.
    void computeDaySpread(DaySpreadView& view);
    void computeMagicCard(DaySpreadView& view);
    // Builds DaySummary and DayCopyText, dated today.
    void buildDayTexts();
    // Draws three different cards into the boxes and lays them.
    void randomDaySpread(DaySpreadView& view);
    // Lays the cards of three number box texts into the boxes ("0", or a value that is no
    // card, leaves its box without a card).
    void takeBackCards(DaySpreadView& view, const std::array<QString, 3>& texts);
    // On every show of the main window: takes the cards back from the window the user comes
    // from (by the route), or draws three when one of its boxes is empty.
    void takeBackOnShow(DaySpreadView& view);

    // The text of the Magic Card's label: "MC: " and its card label.
    QString magicCardText() const;
};
