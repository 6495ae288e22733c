#pragma once
// The program's windows for tests and benchmarks: one set made as at start, with the state they
// share, reached through these accessors while it lives.

#include <memory>

#include "app/programwindows.h"
#include "core/spreads/spreadstate.h"
#include "ui/help/helpwindow.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"
#include "ui/spreads/threecardwindow.h"

// The state the test's windows (or rules) share.
inline SpreadState& spreadState() {
    static SpreadState state;
    return state;
}

// Back to the start values; the windows' wiring stays.
inline void ResetSpreadState() {
    SpreadState& s = spreadState();
    auto boxText = std::move(s.boxText);
    auto dayCard = std::move(s.dayCard);
    s = SpreadState{};
    s.boxText = std::move(boxText);
    s.dayCard = std::move(dayCard);
}

inline std::unique_ptr<ProgramWindows>& currentWindows() {
    static std::unique_ptr<ProgramWindows> windows;
    return windows;
}

// Creates the six windows in the program's order, all hidden, on spreadState().
inline void CreateWindows() {
    currentWindows() = std::make_unique<ProgramWindows>(spreadState());
}
// Destroys them again (between tests).
inline void DestroyWindows() {
    currentWindows().reset();
}

inline MainWindow* mainWindow() {
    return currentWindows() ? currentWindows()->main() : nullptr;
}
inline JournalWindow* journalWindow() {
    return currentWindows() ? currentWindows()->journal() : nullptr;
}
inline HelpWindow* helpWindow() {
    return currentWindows() ? currentWindows()->help() : nullptr;
}
inline LineOfFiveWindow* lineOfFiveWindow() {
    return currentWindows() ? currentWindows()->lineOfFive() : nullptr;
}
inline NineCardWindow* nineCardWindow() {
    return currentWindows() ? currentWindows()->nineCard() : nullptr;
}
inline ThreeCardWindow* threeCardWindow() {
    return currentWindows() ? currentWindows()->threeCard() : nullptr;
}

// A save as the windows' "Bewaar" ends in, from the state's fields.
inline void saveSpread() {
    currentWindows()->save();
}
