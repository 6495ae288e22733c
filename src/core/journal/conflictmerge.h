#pragma once
// Another journal joined into the list: a conflict copy a sync tool left beside it, or any
// journal file the user picks. Nothing is joined unasked: the lines only one of the two has are
// offered first, each to be kept or left out.

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include "core/journal/linemerge.h"
#include "core/journal/listfile.h"

// Lines this computer took out of the list itself (deleted, edited away, emptied), counted by
// text: a line that comes back in another computer's copy is then shown as deleted here and
// left out unless the user ticks it.
using RemovedLines = QHash<QString, qsizetype>;

struct OfferedLine {
    enum class Side {
        Copy,     // only in the other journal: added when ticked
        Journal,  // only in the list: kept when ticked, taken out when not
    };
    Side side = Side::Copy;
    QString text;
    bool deletedHere = false;  // this computer took it out itself
    bool keep = true;          // ticked at first
};

struct MergeOffer {
    QString otherName;      // the other journal as given (a path)
    bool conflictCopy = false;  // a sync tool's copy: removed once joined
    QDateTime otherTime;    // when the other journal was last changed
    FileStamp listStamp, otherStamp;  // the versions offered
    MergePlan plan;         // the lines of both, in the joined order
    // The lines only one has, in the joined order; planAt[i] is the place in plan of lines[i].
    QList<OfferedLine> lines;
    QList<qsizetype> planAt;
};

// The offer for joining other into list: what each has that the other lacks, a line this
// computer removed shown as such (and not ticked).
MergeOffer makeOffer(const ListLines& list, const ListLines& other, const RemovedLines& removedHere);

// Whether a file's lines look like a journal: at least one saved line, no NUL byte. An empty
// file counts (nothing to add). The message for one that does not.
bool looksLikeJournal(const ListText& text);
QString notAJournalMessage(const QString& name);
