#pragma once
// The list file of saved spreads and its backup: how they are read, and replaced whole or not
// at all. How their bytes become lines and back again is in listcodec.h.

#include "core/journal/listcodec.h"

#include <QByteArray>
#include <QString>

// Both files live in the working directory at the moment of access.
inline const QString kListFileName = QStringLiteral("ZirnaCards.txt");
inline const QString kBackupFileName = QStringLiteral("ZirnaCards.bak");

// Reading and writing whole files. Failures come back as a Dutch message that names the file
// and the system's reason, ready for a plain message box.

// The largest list or backup that is read: a journal of a million lines is about 50 MB, one of
// 20 million lines 1 GB. While it is changed the program holds it about four times over (its
// bytes, its text of two bytes a character, the bytes written), which a machine of today
// holds; a file far beyond any journal (a huge sparse file, a link to a disk) is refused with
// a message instead of filling the memory. No change writes a list or backup beyond it.
inline constexpr qint64 kMaxListBytes = qint64(1) << 30;
// The limit in force: kMaxListBytes, or a smaller one a test sets (0: kMaxListBytes again).
qint64 maxListBytes();
void setMaxListBytes(qint64 bytes);
// False, with a message naming the file and the limit, when a change would make the file
// larger than the program reads: such a change is refused before anything is written.
bool fitsReadLimit(const QString& name, qint64 size, QString* error);

// Which version of a file is there: a replace makes a new file, a change in place a new time
// or size. Equal stamps mean the file was not touched in between.
struct FileStamp {
    bool exists = false;
    quint64 device = 0, inode = 0;
    qint64 size = 0, mtimeNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
// The stamp of what the name leads to (followLink), or of the name itself.
FileStamp stampOf(const QString& name, bool followLink = true);

struct ListRead {
    bool ok = true;       // false: error holds the message
    bool exists = false;  // false: there is no such file (ok, and no lines)
    ListText text;
    QString error;
    FileStamp stamp;  // of the file read
};

// Whether a list file or backup is there. A folder in its place, a file that cannot be
// reached, or a link to nothing counts: reading it then reports the problem instead of
// quietly treating the journal as missing.
bool listFileExists(const QString& name);
// Only a regular file (links followed, or not with followLink false) of at most
// kMaxListBytes is read; a FIFO or a device is never opened for reading in a way that waits.
ListRead readListFile(const QString& name, bool followLink = true);
// The file's bytes, for a caller that decodes them itself (text left empty); a missing file
// gives none.
ListRead readListBytes(const QString& name, QByteArray* bytes, bool followLink = true);
// The file's lines only, for showing them, with the checks of readListFile (links followed).
// The file is read and decoded a piece of pieceBytes at a time, never held whole as bytes:
// text.lines and text.encoding are those readListFile gives, but text keeps no bytes to write
// back (raw empty), so it must not be changed and written.
inline constexpr qsizetype kListReadPiece = qsizetype(1) << 18;
ListRead readListLines(const QString& name, qsizetype pieceBytes = kListReadPiece);

// Replaces the file whole or not at all: on any failure the file keeps its old bytes. Only a
// regular file is replaced; its owner, group (the group alone where only it may be set),
// mode, ACL and other extended attributes are given to the new file; the folder is synced
// after the rename. With followLink a link is followed and its target replaced (the link
// stays); without, a link in the name's place is itself replaced by the new file and whatever
// it points to is left alone. With inPlace, a file whose access the new one cannot be given
// (a journal of another user, shared through its group or an ACL) is not replaced: false,
// nothing written and *inPlace true, for the caller to write it with writeInPlace once a
// backup is safe on the disk. Without it the new file has what could be given.
bool writeWholeFile(const QString& name, const QByteArray& bytes, QString* error,
                    bool followLink = true, bool* inPlace = nullptr);
// Overwrites the file (links followed) with bytes, cuts it to their length and syncs it: it
// stays the same file, with its owner, group, mode and ACL. A failure midway can leave it half
// written; a caller writes a backup first.
bool writeInPlace(const QString& name, const QByteArray& bytes, QString* error);

// Whether a change may write the file at all: false, with the message, when it is something
// that is no regular file (a FIFO, a device, a socket) or a link to nothing (with
// followLink). Missing files and folders pass: the write itself reports a folder.
bool checkWritable(const QString& name, bool followLink, QString* error);

// The message for a list that did not decode cleanly and so is not written back.
QString uncleanListMessage(const QString& name, const QString& fault);

// The file a name leads to, links followed, as an absolute path: the list of a copy started in
// another folder through a link is the same file, and its lock and temporary files belong
// beside that file. A name that leads nowhere (missing, a link to nothing) is resolved as far
// as it goes: its folder, or the link's target, with the name that is missing.
QString resolvedFileName(const QString& name);

// The temporary files of a replace: "NAME.zc-" + 12 random letters or digits + "-" + a check
// of 8 hexadecimal digits over NAME and the random part + ".tmp". No user names a file that
// way by chance, and the check tells this program's own from any other file of a like name.
QString newTempFileName(const QString& baseName);
bool isTempFileName(const QString& fileName, const QString& baseName);

// Whether the file can be read now, told without waiting: only a regular file (links followed)
// of at most kMaxListBytes that opens for reading passes; otherwise the message says why.
// A missing file passes (there is nothing to read).
bool canReadListFile(const QString& name, QString* error);
