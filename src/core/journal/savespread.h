#pragma once
// Saving a spread as one line of the list file.

#include <QString>

#include "core/journal/savedline.h"

class JournalStore;
struct JournalResult;
struct SpreadState;

// What a save needs from the windows: the kind of spread on screen and the list window kept
// current. The program's wiring provides it, so saving itself knows no window.
class SaveTarget {
public:
    virtual ~SaveTarget() = default;
    // The store of the list file the line goes to.
    virtual JournalStore& journalStore() = 0;
    // The kind of the visible spread window; asked once the remark is entered.
    virtual LineKind visibleKind() const = 0;
    // The list file now holds written.list (after the line was appended and the backup
    // written).
    virtual void listWritten(const JournalResult& written) = 0;
    // The save is over: written is what was just written, or null when nothing was saved.
    virtual void saveEnded(const JournalResult* written) = 0;
};

// Asks for the remark and appends one line, built from the state's number fields and remark
// and the visible kind, to the list file; writes the backup; tells the target.
void saveSpread(SpreadState& state, SaveTarget& target);

// A number text as stored in a line: "5" -> "05", "" -> "00", two characters unchanged.
QString saveField(const QString& text);

// The first step of every save preparer: while the spread is saved, tells the user
// "   Legging is al Bewaard!" and returns true (the preparer stops).
bool refuseSavedSpread(const SpreadState& state);
