#pragma once
// The journal's lines as rows of fields, for a spreadsheet (CSV) and for the printed list: the
// date as a date, the kind, each card number on its own, and the remark. Reading only: a line
// is never changed by being exported.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include "core/journal/linedates.h"
#include "core/journal/listfile.h"
#include "core/journal/savedline.h"

struct JournalRow {
    QDate date;        // null when the line has no readable date
    QString rawDate;   // the line's own date text when it is not readable (hand-written)
    LineKind kind = LineKind::None;  // as the list's kind filters tell it
    // The line's 3, 5 or 9 number fields in their saved order ("05", "00", or whatever a line
    // written by hand holds there); empty for a line without numbers.
    QStringList fields;
    QString remark;  // "..." (no remark) becomes empty
};

JournalRow readJournalRow(QStringView line);
// The same for each line of a pass over many: today's date (for two-digit years) is asked once
// for the whole pass, through dates, not once a line.
JournalRow readJournalRow(QStringView line, const LineDateReader& dates);

// A number field as a spreadsheet should see it: "05" -> "5", "00" (no card) -> "", anything
// that is no number stays as it is.
QString cardNumberCell(const QString& field);

// The lines as CSV for a spreadsheet: UTF-8 with its mark (so that accents are read right),
// ";" between the fields as Dutch spreadsheets expect, CR LF after every row, a header row
// first. Columns: Datum (JJJJ-MM-DD), Soort, Kaart 1 .. Kaart 9, Opmerking.
QByteArray journalCsv(const ListLines& lines);

// One CSV field: quoted when it holds ";", '"', a line break or space at an end, '"' doubled.
// A text a spreadsheet would take for a formula (beginning with "=", "+", "-", "@", a tab or
// CR) gets an apostrophe in front, so that opening the file runs nothing.
QString csvField(const QString& text);
