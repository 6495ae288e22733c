#pragma once
// What the card windows share: which two windows the user moves between, whether the spread on
// screen is saved, the fields of the next saved line, and how one window reads another's cards
// when it takes them over. One instance is created at start and handed to every window.

#include <QString>

#include <array>
#include <functional>

#include "core/deck/deck.h"

// The windows that hold cards.
enum class SpreadWindow { Main, ThreeCard, LineOfFive, NineCard };

struct SpreadState {
    // Which two windows the user moves between: 3 main/three-card, 5 main/line of five,
    // 9 main/nine-card, 4 three-card/line of five, 8 line of five/nine-card.
    int route = 0;
    // The three-card window was opened from the main window.
    bool threeFromMain = false;
    // The nine-card window is being opened from the line of five.
    bool nineFromFive = false;
    // The spread on screen is saved (or was laid out from the list); a save is refused meanwhile.
    bool spreadSaved = false;
    // A save happened since a card window was last shown; the next shown window counts as saved.
    bool carrySaved = false;
    // The number fields (1..9) and the remark of the next saved line.
    std::array<QString, 10> saveNumbers;
    QString saveRemark;
    // The line last saved or laid out from the list: a printed reading whose cards are that
    // line's shows its remark as the question.
    QString readingLine;

    // The text of number box n of a spread window, and day card n of the main window: what a
    // window reads when it takes cards over. Wired by the program; empty and 0 until then.
    std::function<QString(SpreadWindow window, int box)> boxText;
    std::function<CardNo(int position)> dayCard;

    QString readBox(SpreadWindow window, int box) const {
        return boxText ? boxText(window, box) : QString();
    }
    CardNo readDayCard(int position) const { return dayCard ? dayCard(position) : 0; }
    // Day cards 1..10 (index 0 unused).
    std::array<CardNo, 11> dayCards() const {
        std::array<CardNo, 11> cards{};
        for (int k = 1; k <= 10; ++k) cards[k] = readDayCard(k);
        return cards;
    }

    // Every card window's show, after it has taken its cards: a save made since the last window
    // was shown makes this spread count as saved too.
    void takeCarriedSave() {
        if (carrySaved) {
            spreadSaved = true;
            carrySaved = false;
        }
    }
};
