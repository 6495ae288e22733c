#pragma once
// The dates of saved lines ("14.feb.24"), read once per list, and spans of time over them: the
// statistics window narrows a journal of years to a year, a few months or days, and the find bar
// looks for a day, a month or a year typed as the journal shows it.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>
#include <utility>

#include "core/journal/listfile.h"

// A date as one number, yyyymmdd (20240214); 0 stands for no date. Keys order as dates do.
int dateKeyOf(const QDate& date);
QDate dateOfKey(int key);

// The date a line begins with: two-digit day, ".", a month abbreviation of three letters
// (Dutch or English, or the user's locale's, in any case), ".", a two-digit year. The program
// writes the year without its century: it is read as the latest year that is not later than
// next year (today's clock), so a stray ".79" is 1979, not a date half a century ahead.
// 0 when the line begins with no valid date (31.feb, "hand geschreven").
int lineDateKey(QStringView line);

// lineDateKey for many lines: the month names are looked up once, since asking the user's
// locale costs more than reading a line.
struct MonthTable;
class LineDateReader {
public:
    LineDateReader();
    // Inline: a pass over a journal of a million lines reads a million dates.
    int key(QStringView line) const {
        if (line.size() < 9) return 0;
        const char16_t* c = line.utf16();
        if (c[2] != u'.' || c[6] != u'.') return 0;
        const unsigned d0 = unsigned(c[0]) - u'0', d1 = unsigned(c[1]) - u'0';
        const unsigned y0 = unsigned(c[7]) - u'0', y1 = unsigned(c[8]) - u'0';
        if (d0 > 9 || d1 > 9 || y0 > 9 || y1 > 9) return 0;
        const int day = int(d0 * 10 + d1);
        const int month = monthOf(c + 3);
        if (month == 0 || day < 1) return 0;
        // The latest year ending in yy that is not later than next year.
        const int yy = int(y0 * 10 + y1);
        const int year = nextCentury_ + yy - (yy > nextYy_ ? 100 : 0);
        if (day > 28 && !QDate(year, month, day).isValid()) return 0;
        return year * 10000 + month * 100 + day;
    }

private:
    // The month of the three letters at c: a Dutch or English name in plain ASCII straight
    // from the table, any other from the whole lookup.
    int monthOf(const char16_t* c) const {
        // x | 0x20 is a..z for exactly the ASCII letters of either case.
        const unsigned a = unsigned(c[0] | 0x20) - u'a', b = unsigned(c[1] | 0x20) - u'a',
                       l = unsigned(c[2] | 0x20) - u'a';
        if (a < 26 && b < 26 && l < 26) {
            if (const int m = byLetters_[(a * 26 + b) * 26 + l]) return m;
        }
        return anyMonthOf(QStringView(c, 3));
    }
    int anyMonthOf(QStringView three) const;

    const MonthTable& months_;
    const quint8* byLetters_;  // the month of three lower-case letters a..z, 0 for none
    int nextCentury_;          // next year without its last two digits (2000 for 2027)
    int nextYy_;               // and those two digits
};

// The latest year ending in the two digits yy that is not later than nextYear.
int yearOfTwoDigits(int yy, int nextYear);

// A date typed into a date field as the program shows dates: day, month and year separated
// by "-", ".", "/" or a space ("15-12-2023", "15-12-23", "15.12.2023", "15 dec 2023"); the month
// as a number or a three-letter name, the year of four digits or of two (read as a journal's
// two-digit year, relative to today). Nothing for any other text or a day that does not exist.
std::optional<QDate> readTypedDate(QStringView typed, const QDate& today);

// The month 1..12 that a three-letter abbreviation names, in any case; 0 for none.
int monthOfAbbreviation(QStringView three);

// The date key of every line of a list, read once when the list is read.
class LineDates {
public:
    LineDates() = default;
    explicit LineDates(const ListLines& lines);
    // The dates of lines whose keys were read already (lineDateKey of each line).
    explicit LineDates(QList<int> keys);
    // The same where the reader counted the keys without a date and found the earliest and
    // latest key while reading them.
    LineDates(QList<int> keys, int undated, int first, int last)
        : keys_(std::move(keys)), undated_(undated), first_(first), last_(last) {}
    // The keys' memory, to read other lines' keys into; no dates are left.
    QList<int> takeKeys() {
        undated_ = first_ = last_ = 0;
        return std::exchange(keys_, {});
    }
    // The dates of the lines at the given places (ascending), as those lines alone would give.
    LineDates only(const QList<qsizetype>& places) const;
    qsizetype size() const { return keys_.size(); }
    int key(qsizetype i) const { return keys_[i]; }
    const QList<int>& keys() const { return keys_; }
    int undated() const { return undated_; }
    // The earliest and latest key (0 when no line has a date).
    int first() const { return first_; }
    int last() const { return last_; }

private:
    QList<int> keys_;
    int undated_ = 0, first_ = 0, last_ = 0;
};

// A span of days, both ends included, as date keys. The whole span ("Alles") also holds the
// lines without a date; any other span holds dated lines only.
struct DateSpan {
    int from = 0;
    int to = 0;
    bool all = true;
    bool holds(int key) const { return all || (key != 0 && key >= from && key <= to); }
    friend bool operator==(const DateSpan&, const DateSpan&) = default;
};

enum class SpanChoice { All, ThisYear, Year, LastThreeMonths, Last30Days, Last7Days, Range };

// The span a choice means on the given day: this or the chosen year from 1 January to
// 31 December; the last 3 months, 30 or 7 days up to and including today (30 days are today
// and the 29 before it); from..to as given (turned round when to lies before from).
DateSpan makeSpan(SpanChoice choice, const QDate& today, int year = 0, const QDate& from = {},
                  const QDate& to = {});

// The span in words for the window and the copy text: "alles", "2024",
// "1-1-2024 t/m 31-3-2024".
QString spanDescription(const DateSpan& span);

// A day, a month or a year typed as the journal shows it: "14.feb.24", "mrt.24", "2024". A
// four-digit year may stand where two digits do ("14.feb.2024"), a one-digit day for two
// ("3.mrt.24"), and "-" or a space for a dot. Spaces around it do not count. Nothing for any
// other text, and for a day that does not exist ("30.feb.24").
std::optional<DateSpan> parseDateQuery(QStringView typed);
