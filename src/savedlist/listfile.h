#pragma once
// The list file of saved spreads and its backup: how their bytes become lines and back again,
// and how they are read and replaced. Users keep this file for years and may bring it from an
// older version on another system, so a line nobody changed must come back byte for byte.

#include <QByteArray>
#include <QString>
#include <QStringList>

// Both files live in the working directory at the moment of access.
inline const QString kListFileName = QStringLiteral("ZirnaCards.txt");
inline const QString kBackupFileName = QStringLiteral("ZirnaCards.bak");

enum class ListEncoding {
    Utf8,     // no mark (also every new file)
    Utf8Bom,  // EF BB BF
    Utf16LE,  // FF FE
    Utf16BE,  // FE FF
    Ansi,     // no mark, bytes that are not valid UTF-8: Windows-1252
};

struct ListText {
    QStringList lines;
    ListEncoding encoding = ListEncoding::Utf8;
    // False when the bytes did not decode without loss (broken UTF-8 behind a UTF-8 mark, an
    // odd number of UTF-16 bytes); such a list must not be written back over the user's file.
    bool clean = true;
    QString fault;  // what was wrong, in Dutch, when not clean
};

// CR LF, a lone LF and a lone CR each end a line; a break at the very end adds no empty line;
// an empty line inside stays.
QStringList SplitListLines(QStringView text);

// A mark of UTF-8, UTF-16 LE or UTF-16 BE selects that encoding and is not part of the text.
// Without a mark the bytes are UTF-8 when they are valid UTF-8, otherwise Windows-1252 (which
// takes every byte, so such a file always comes back as it was).
ListText DecodeListBytes(const QByteArray& bytes);

struct EncodedList {
    QByteArray bytes;
    ListEncoding encoding;  // the one actually used
};

// Every line followed by CR LF, the encoding's mark first. Where Windows-1252 cannot hold a
// character of the list, the list is written as UTF-8 with a mark instead, so nothing is lost.
EncodedList EncodeListLines(const QStringList& lines, ListEncoding encoding);

// Windows-1252 with all 256 bytes mapped (the five unassigned ones to U+0081, U+008D, U+008F,
// U+0090, U+009D). Encoding returns false when a character has no byte.
QString DecodeWindows1252(QByteArrayView bytes);
bool EncodeWindows1252(QStringView text, QByteArray* out);

// Reading and writing whole files. Failures come back as a Dutch message that names the file
// and the system's reason, ready for a plain message box.
struct ListRead {
    bool ok = true;       // false: error holds the message
    bool exists = false;  // false: there is no such file (ok, and no lines)
    ListText text;
    QString error;
};

// Whether a list file or backup is there (a folder in its place counts, so that reading it
// reports the problem instead of quietly treating the journal as missing).
bool ListFileExists(const QString& name);
ListRead ReadListFile(const QString& name);

// Replaces the file whole or not at all: on any failure the file keeps its old bytes.
bool WriteWholeFile(const QString& name, const QByteArray& bytes, QString* error);

// Writes lines in the given encoding (see EncodeListLines); returns the encoding used.
bool WriteListFile(const QString& name, const QStringList& lines, ListEncoding encoding,
                   QString* error, ListEncoding* used = nullptr);

// The message for a list that did not decode cleanly and so is not written back.
QString UncleanListMessage(const QString& name, const QString& fault);

// Deletes the backup if it is there; a failure is ignored (the program is ending).
void DeleteBackupFile();
