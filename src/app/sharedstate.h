#pragma once
// State shared between the windows: which window the cards come from and whether the spread on
// screen is saved. Plain variables, as every window reads and writes them directly.

#include <QString>

#include <array>

// Which two windows the user moves between: 3 main/three-card, 5 main/line of five,
// 9 main/nine-card, 4 three-card/line of five, 8 line of five/nine-card.
inline int SpreadRoute = 0;
// The three-card window was opened from the main window.
inline bool ThreeFromMain = false;
// The nine-card window is being opened from the line of five.
inline bool NineFromFive = false;
// The spread on screen is saved (or was laid out from the list); a save is refused meanwhile.
inline bool SpreadSaved = false;
// A save happened since a card window was last shown; the next shown window counts as saved.
inline bool CarrySaved = false;
// The number fields (1..9) and the remark of the next saved line.
inline std::array<QString, 10> SaveNumbers;
inline QString SaveRemark;

// Every card window's show, after it has taken its cards: a save made since the last window was
// shown makes this spread count as saved too.
inline void TakeCarriedSave() {
    if (CarrySaved) {
        SpreadSaved = true;
        CarrySaved = false;
    }
}

// Back to the start values (for tests that build the program's state more than once).
inline void ResetSharedState() {
    SpreadRoute = 0;
    ThreeFromMain = NineFromFive = SpreadSaved = CarrySaved = false;
    SaveNumbers = {};
    SaveRemark.clear();
}
