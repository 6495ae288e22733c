#pragma once
// Every change of the list file, made safely when more than one copy of the program (or a
// script) works on the same folder: each change takes a lock beside the list for its whole
// read-change-write and is applied to the file as it is at that moment, never to a list held
// in memory. The store also knows which backup this run wrote, so that a restore never puts
// back a backup that is not the undo of the list as it now stands.

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "core/journal/conflictmerge.h"
#include "core/journal/listfile.h"

// The lock beside the list in the working directory. A list that is a link is locked beside
// the file the link leads to: every copy that reaches that file, by any path, takes one lock.
inline const QString kLockFileName = QStringLiteral("ZirnaCards.txt.lock");

// A line the user chose in the list: its text, which of the equal lines shown it was
// (0 = the first), and how many equal lines were shown.
struct ChosenLine {
    QString text;
    qsizetype occurrence = 0;
    qsizetype shownCount = 1;
};

// The lines chosen among the shown ones (places ascending), as ChosenLine.
QList<ChosenLine> chooseLines(const ListLines& shown, const QList<qsizetype>& places);

// The places in the current list of the chosen lines that are still there (ascending). Equal
// lines cannot be told apart: when another copy removed some of a chosen line's equals
// meanwhile, the ones it removed count as chosen ones first, so that no line the user did not
// choose is lost.
QList<qsizetype> placesOf(const ListLines& current, const QList<ChosenLine>& chosen);

struct JournalResult {
    enum class Outcome {
        Done,          // written; list is what the file now holds
        Failed,        // error holds the message; nothing after the failing step was written
        LineChanged,   // an edit found its line changed or gone: nothing written
        NoBackup,      // restore: this run changed nothing it could undo (error says why)
        ListChanged,   // restore: another copy changed what the undo needs (error says how);
                       // merge: the list or the other journal changed since the offer
                       // (nothing written)
    };
    Outcome outcome = Outcome::Done;
    QString error;
    // Done, but a later step failed: a save wrote its line, not the backup. What to tell.
    QString warning;
    ListText list;
    FileStamp stamp;  // of the list file after the change
    qsizetype place = -1;  // replace: where the new line is
    bool copyRemoved = false;  // merge: the conflict copy is gone; restore: it is back
    bool ok() const { return outcome == Outcome::Done; }
};

class JournalStore {
public:
    explicit JournalStore(QString listName = kListFileName, QString backupName = kBackupFileName);

    // A new run: no backup of its own yet. Removes what killed writes left behind.
    void Start();
    // The run ends: its backup is deleted, if it is still the one this run wrote. Another
    // copy's backup stays: it may be the only way back from that copy's last change.
    void end();
    // How long a change waits for another copy's change to end.
    void setLockTimeout(int ms) { lockTimeoutMs_ = ms; }

    // A save: appends the line, writes the list, then the same list to the backup.
    JournalResult append(const QString& line);
    // Deleting: the backup gets the list as it is, the list loses the chosen lines that are
    // still there (none left: nothing is written, and the result holds the list as it is).
    JournalResult remove(const QList<ChosenLine>& chosen);
    // Before an edit asks for the remark: the backup gets the list as it is, unless the backup
    // there is another copy's (an edit that is cancelled changes nothing, and must not take
    // that copy's undo away).
    JournalResult backUp();
    // The edit: the chosen line, found by its text and occurrence in the file as it is now,
    // becomes newLine (gone meanwhile: LineChanged, nothing written). The backup is written
    // again first when the list changed since backUp, or the backup is not this run's.
    JournalResult replace(const ChosenLine& chosen, const QString& newLine);
    // Emptying: the backup gets every line, the list keeps only its encoding's mark.
    JournalResult empty();
    // "Herstel": undoes this run's last change on top of what others changed since. The
    // change it makes is the difference from the list as this run last left it to the backup
    // this run last wrote (both kept in memory: another copy's change replaces the backup on
    // disk), put onto the list as it is now. With no change by others in between, the list
    // becomes that backup byte for byte. Where the difference no longer applies (a line this
    // run edited was deleted or changed meanwhile) nothing is written: ListChanged. The
    // backup on disk stays as it is; afterwards there is nothing left to undo.
    JournalResult restore();

    // Another journal to join into the list (a conflict copy beside it, or any journal file):
    // reads both under the lock and fills offer with the lines only one of them has. A file
    // that cannot be read, or is no journal, is a Failed result naming it.
    JournalResult offerMerge(const QString& otherName, bool conflictCopy, MergeOffer* offer);
    // The join as the user chose it (keep: one for each of offer.lines). Under the lock, and only
    // while the list and the other journal are still the versions offered (else ListChanged,
    // nothing written). The backup gets the list as it was, the joined list is written and read
    // back, and only when it reads back as written is a conflict copy removed; "Herstel" then
    // brings back both the list and the copy.
    JournalResult merge(const MergeOffer& offer, const QList<bool>& keep);
    // The lines this run took out of the list itself, by text (deleted, edited, emptied, or
    // left out of a join), less those it brought back.
    const RemovedLines& removedHere() const { return removedHere_; }

    // Tests hold a change between its read and its first write with this (null: none).
    static void setBeforeWriteHook(std::function<void()> hook);

private:
    // Runs change under the lock; a failure to get it within timeoutMs is a Failed result.
    JournalResult Locked_(const std::function<JournalResult()>& change);
    JournalResult Locked_(const std::function<JournalResult()>& change, int timeoutMs);
    // Reads the list under the lock; false with result filled on failure.
    bool readCurrent(ListRead* read, JournalResult* result);
    // backupFirst: the bytes of a backup to write first where the list must be written in
    // place (none: the backup there already holds the list).
    bool writeList(const QByteArray& bytes, JournalResult* result,
                   const QByteArray* backupFirst = nullptr);
    bool writeBackup(const QByteArray& bytes, JournalResult* result);
    void removeLeftovers();
    // Whether a start may find something to remove: a lock file, or a temporary file by its name.
    bool leftoversMayBeThere() const;
    // Calls visit with the path of each of this program's temporary files of the list's or the
    // backup's name, by name alone, until it returns false.
    void forEachTempFile(const std::function<bool(const QByteArray&)>& visit) const;
    // False, with the message, when two of the list, the backup and the lock are one file
    // (after following links): nothing may then be written or deleted through either.
    bool rolesApart(QString* error) const;

    // The lock beside the file the list name leads to now.
    QString lockName() const;
    bool ownBackupThere() const;

    QString listName_, backupName_;
    int lockTimeoutMs_ = 10000;
    // The backup and list as this run last left them (not exists: no backup of this run).
    FileStamp backup_, list_;
    // The list when backUp wrote the backup.
    FileStamp backedUpList_;
    // What this run removed, and what of that its last change removed (a restore takes that
    // back).
    void noteRemoved(const QString& line);
    void noteRestored(const QString& line);
    RemovedLines removedHere_, lastRemoved_;
    // After a join that removed a conflict copy: the copy as it was, for "Herstel". Any other
    // change ends it (the backup is then no longer the list before the join).
    struct RemovedCopy {
        QString name;
        QByteArray bytes;
    };
    std::optional<RemovedCopy> removedCopy_;
    // What restore undoes: the list as this run last wrote (or backed up) it, and the backup
    // this run last wrote; hasUndo_ false before the run wrote any backup.
    bool hasUndo_ = false;
    ListText lastLeft_, undoTo_;
    void keepUndo(const ListText& left, const ListText& backup);
};

