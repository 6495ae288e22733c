#pragma once
// The shape of one saved-spread line, e.g. "14.feb.24 *(mijn vraag) / 05 12 40 17 52":
// a nine-character date, the kind mark, the remark in parentheses, " / " and the number fields.
// Pure functions: the list window, saving and editing all read lines through these.

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

#include "core/journal/listfile.h"

enum class LineKind { None, Three, Five, Nine };

// 3, 5 or 9 (0 for None).
int fieldCount(LineKind kind);

// " " for three cards, " *" for five, " #" for nine.
QString kindMark(LineKind kind);

// "3-Legging", "5-Legging", "9-Legging", or "" for a line of no kind.
QString kindName(LineKind kind);

// The locale's abbreviated month name made exactly three letters (dots and anything that is
// not a letter removed). Where the locale has no twelve distinct three-letter names, the
// English ones serve: remark editing relies on the date being nine characters.
QString monthAbbreviation(int month, const QLocale& locale = QLocale());

// "dd.mmm.yy", e.g. "09.jan.24" in a Dutch locale.
QString saveDate(const QDate& date, const QLocale& locale = QLocale());

// A number text as stored: shorter than two characters gets "0" in front ("5" -> "05",
// "" -> "00"); longer texts stay as they are.
QString twoDigitField(const QString& text);

// The characters a remark may not contain ("*", "#", "/"): they mark the kind and the numbers.
bool hasForbiddenChars(QStringView remark);

// Line breaks (CR, LF, CR LF) become single spaces: a break in a remark would
// split its line in two in the file.
QString flattenLineBreaks(const QString& text);

// How many characters of a remark a save keeps.
inline constexpr int kRemarkLength = 90;
// The remark as the save keeps it: line breaks flattened and the text cut to its first 90
// characters, never between the two halves of a character outside the basic plane.
QString cutRemark(const QString& remark);

// "(" + remark + ")", or "(...)" for an empty remark.
QString storedRemark(const QString& remark);

// date + mark + stored remark + " / " + the fields joined by single spaces.
QString buildSavedLine(const QString& date, LineKind kind, const QString& storedRemark,
                       const QStringList& fields);

// The kind for filtering: the first of " *(", " #(" and " (" that the line contains.
LineKind filterKind(QStringView line);

// filterKind of every line, in one pass over the list's text.
QList<LineKind> filterKinds(const ListLines& lines);

// A line's kind as filterKind tells it and the place of its first "/" (-1 for none), found in
// one pass over the line, sixteen characters at a time.
struct LineShape {
    LineKind kind = LineKind::None;
    qsizetype slash = -1;
};
LineShape lineShape(QStringView line);
// The same of the line at i, read within the list's text (a pass may read past the line's end).
LineShape lineShapeAt(const ListLines& lines, qsizetype i);

// The place of the first "/" in every line (from the line's start), -1 for none, in one pass
// over the list's text: where each line's numbers begin.
QList<qsizetype> firstSlashes(const ListLines& lines);

// The lines of a list file's bytes that are of the wanted kinds, in order, as decodeListBytes,
// filterKinds and ListLines::only give them. A file of CR LF lines in UTF-8 or Windows-1252 is
// sorted in its bytes, and only the lines wanted are decoded. list holds the encoding, whether
// it decoded cleanly and the fault, but no lines.
struct ListPart {
    ListText list;
    ListLines shown;
    qsizetype total = 0;  // the lines of the whole file, shown or not
};
ListPart decodeListPart(const QByteArray& bytes, bool three, bool five, bool nine);

// The kind for laying out, told by the length t of the tail from the character before the
// first "/" to the end: 11, 17 or 29. fields holds the 3, 5 or 9 two-character texts at tail
// positions 3i+1 .. 3i+2 (1-based). A line without "/" has no kind.
struct SavedTail {
    LineKind kind = LineKind::None;
    QStringList fields;
};
SavedTail readTail(QStringView line);

// A number field read as a decimal number (leading spaces allowed), or nothing.
std::optional<int> fieldNumber(QStringView field);

// The message for a field that is not a number, e.g. "'x1' is geen geldig getal.".
QString notANumberMessage(QStringView field);

// A line cut into head (up to and including "("), remark and tail (from ")" to the end) for
// remark editing, by the widths the date and the marks give. ok is false when the line has no
// remark at those places (a line written by hand); it must then stay as it is.
struct RemarkSplit {
    bool ok = false;
    QString head, remark, tail;
};
RemarkSplit splitRemark(const QString& line);
