#pragma once
// The six windows of the program and how they work together: created once at start in the
// program's order, all hidden, and wired here. This is the one place that knows every window;
// the windows themselves only emit requests with plain data.

#include "ui/controls/focusmark.h"
#include "core/journal/journal.h"
#include "core/journal/savespread.h"

class HelpWindow;
class JournalMerges;
class JournalWindow;
class LineOfFiveWindow;
class MainWindow;
class NineCardWindow;
class QString;
class ThreeCardWindow;
struct SpreadState;
enum class SpreadWindow;

class ProgramWindows : public SaveTarget {
public:
    // Creates the windows in the program's order (main, list, help, line of five, nine-card,
    // three-card), all hidden, and wires them.
    explicit ProgramWindows(SpreadState& state);
    // Destroys them in reverse order, unwired first so that no request reaches a dead window.
    ~ProgramWindows() override;
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    MainWindow* main() const { return main_; }
    JournalWindow* journal() const { return journal_; }
    HelpWindow* help() const { return help_; }
    LineOfFiveWindow* lineOfFive() const { return lineOfFive_; }
    NineCardWindow* nineCard() const { return nineCard_; }
    ThreeCardWindow* threeCard() const { return threeCard_; }
    // Other journals joined into the list (conflict copies, "Lijst samenvoegen…").
    JournalMerges* merges() const { return merges_; }

    // Saves the spread on screen from the state's fields (what every "Bewaar" ends in).
    void save();

    // SaveTarget
    JournalStore& journalStore() override { return store_; }
    LineKind visibleKind() const override;
    void listWritten(const JournalResult& written) override;
    void saveEnded(const JournalResult* written) override;

private:
    void wire();
    void show(SpreadWindow window);
    QString boxText(SpreadWindow window, int box) const;
    bool layOut(const QString& line);

    SpreadState& state_;
    // The list file's store: one per run, as it knows which backup this run wrote.
    JournalStore store_;
    MainWindow* main_ = nullptr;
    JournalWindow* journal_ = nullptr;
    HelpWindow* help_ = nullptr;
    LineOfFiveWindow* lineOfFive_ = nullptr;
    NineCardWindow* nineCard_ = nullptr;
    ThreeCardWindow* threeCard_ = nullptr;
    JournalMerges* merges_ = nullptr;
    FocusMarks focusMarks_;  // the focus ring of every window
};
