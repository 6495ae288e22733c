#pragma once
// Conflict copies beside the journal. A folder synced between computers (Syncthing, Nextcloud,
// ownCloud, Dropbox) keeps one version of a file changed on both sides under its own name and
// renames the other into a copy beside it. The journal's copies hold readings that must not be
// lost; copies of the program's own backup, lock and temporary files hold nothing worth asking
// about.

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What a sync tool's conflict name says: the name it was made from, and which tool's form.
struct ConflictName {
    QString original;
    QString tool;  // "Syncthing", "Nextcloud", "ownCloud", "Dropbox"
};

// The name a conflict copy was made from, when fileName (no folder) has one of the known forms:
//   Syncthing  NAME.sync-conflict-YYYYMMDD-HHMMSS-DEVICE.EXT
//   Nextcloud  NAME (conflicted copy YYYY-MM-DD HHMMSS).EXT
//   ownCloud   NAME_conflict-YYYYMMDD-HHMMSS.EXT
//   Dropbox    NAME (WHO conflicted copy YYYY-MM-DD).EXT, perhaps followed by " (N)"
// where .EXT is the original's last extension (none: no extension). A copy of a copy is
// traced back to the first name. Dates and times must be real ones.
std::optional<ConflictName> parseConflictName(const QString& fileName);

struct ConflictCopy {
    enum class Of {
        Journal,  // the list: its lines are offered for merging, never merged unasked
        OwnFile,  // the backup, the lock or a temporary file: removed without a question
    };
    QString fileName;  // in the journal's folder
    Of of = Of::Journal;
    ConflictName name;
};

// Whether fileName is a conflict copy of the list (listName), its backup (backupName), its
// lock (listName + ".lock") or one of their temporary files; the names without folder.
std::optional<ConflictCopy> conflictCopyOf(const QString& fileName, const QString& listName,
                                           const QString& backupName);

// The conflict copies in folder, by name (sorted).
QList<ConflictCopy> findConflictCopies(const QString& folder, const QString& listName,
                                       const QString& backupName);

// Removes the conflict copies of the program's own files in folder that certainly are such:
// the name in a known form of one of those files, a regular file (no link) of this user. The
// names removed come back. The journal's copies are never touched here.
QStringList removeOwnFileConflicts(const QString& folder, const QString& listName,
                                   const QString& backupName);

// When a file was last changed, for showing it; invalid when it is not there.
QDateTime modifiedTime(const QString& path);
