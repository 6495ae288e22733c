#pragma once
// Joining other journals into the list: the conflict copies a sync tool leaves beside it,
// looked for at start and whenever the folder changes, and any journal file the user picks
// ("Lijst samenvoegen…"). Nothing is joined unasked: each goes through the merge window.
// Conflict copies of the program's own backup, lock and temporary files are removed unasked.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/journal/listfile.h"

class JournalStore;
class JournalWindow;
class MergeWindow;
class QTimer;

class JournalMerges : public QObject {
    Q_OBJECT
public:
    JournalMerges(JournalStore& store, JournalWindow* journal);
    ~JournalMerges() override;

    // Looks beside the list: removes the copies of the program's own files, and offers the
    // first conflict copy of the list not yet answered (one question at a time). A window open
    // for a copy that is gone since is closed; one whose copy or list changed shows it anew.
    void lookForCopies();
    // "Lijst samenvoegen…": asks for a journal file and offers it.
    void mergeFile();
    // The merge window while it is open (for the tests), else null.
    MergeWindow* window() const;

private:
    void offer(const QString& path, bool conflictCopy);
    void mergeChosen();
    void cancelled();
    QString folder() const;

    JournalStore& store_;
    JournalWindow* journal_;
    QPointer<MergeWindow> window_;
    QTimer* retry_;
    bool busy_ = false;
    // Copies answered (cancelled, or reported as unreadable) in this version: not asked about
    // again until they change, or the program starts anew.
    QHash<QString, FileStamp> answered_;
};
