/*
 * Turns the date at the start of a saved line, or one typed by the user, into a yyyymmdd number,
 * and builds and describes spans of such numbers. Month names are resolved through a table kept
 * per thread, which a LineDateReader borrows by reference, so a reader belongs to the thread that
 * made it and must not outlive it. LineDates runs one reader over a list and keeps the keys with
 * their count of undated lines and their extremes. A key of 0 means no date throughout, so it must
 * be tested before keys are compared.
 */
#include "core/journal/linedates.h"

#include "core/base/seams.h"

#include <QLocale>
#include <array>

#include "core/journal/linesearch.h"
#include "core/journal/savedline.h"
#include "core/spreads/spreadrules.h"

// The abbreviations a journal can hold: the program writes the locale's, so a file may come
// from a Dutch system, an English one or the user's own. Three ASCII letters are kept as one
// number (16 bits a letter, lower case) so that a line's month is found without a string.
struct MonthTable {
    // Only the first count entries are filled; the rest stay zero.
    std::array<quint64, 36> packed{};
    std::array<int, 36> month{};
    int count = 0;
    // The same, looked up by three letters a..z at once (0 for none): a line's month is found
    // without a loop.
    std::array<quint8, 26 * 26 * 26> byLetters{};
    std::array<QString, 12> own;  // the user's locale's, lower case, for names beyond ASCII
    std::array<QString, 12> ownFolded;  // the same without case and accents

    static quint64 pack(char16_t a, char16_t b, char16_t c) {
        return quint64(a) | quint64(b) << 16 | quint64(c) << 32;
    }
    // names is twelve abbreviations of three letters run together, January first. They must be
    // lower-case a..z, as each letter becomes an index: "mei" is (12 * 26 + 4) * 26 + 8 = 8224. A
    // name that both languages share is written twice with the same month.
    void add(const char* names) {
        for (int m = 0; m < 12; ++m) {
            const char* n = names + 3 * m;
            packed[count] = pack(char16_t(n[0]), char16_t(n[1]), char16_t(n[2]));
            month[count++] = m + 1;
            byLetters[((n[0] - 'a') * 26 + (n[1] - 'a')) * 26 + (n[2] - 'a')] = quint8(m + 1);
        }
    }
    MonthTable() {
        add("janfebmrtaprmeijunjulaugsepoktnovdec");
        add("janfebmaraprmayjunjulaugsepoctnovdec");
        for (int m = 1; m <= 12; ++m) {
            own[m - 1] = monthAbbreviation(m, QLocale()).toLower();
            ownFolded[m - 1] = foldForSearch(own[m - 1]);
        }
    }
    // Reads three characters without checking, so the caller must pass at least that many. The
    // Dutch and English names are tried before the locale's own, and so win where both spell a
    // name alike.
    int find(QStringView three) const {
        const char16_t a = three[0].unicode(), b = three[1].unicode(), c = three[2].unicode();
        if ((a | b | c) < 0x80) {
            auto lower = [](char16_t x) { return x >= u'A' && x <= u'Z' ? char16_t(x | 0x20) : x; };
            // A character below 'a' wraps round to a huge unsigned number, so the one test against
            // 26 refuses both sides of the alphabet.
            const unsigned la = lower(a) - u'a', lb = lower(b) - u'a', lc = lower(c) - u'a';
            if (la < 26 && lb < 26 && lc < 26) {
                if (const int m = byLetters[(la * 26 + lb) * 26 + lc]) return m;
            }
            const quint64 key = pack(lower(a), lower(b), lower(c));
            for (int k = 0; k < count; ++k) {
                if (packed[k] == key) return month[k];
            }
        }
        const QString lower = three.toString().toLower();
        for (int m = 0; m < 12; ++m) {
            if (own[m] == lower) return m + 1;
        }
        // An accent typed or written by another system ("Mär") stands for its plain letter.
        const QString folded = foldForSearch(three);
        // Text that folding leaves unchanged must not come in here, or find would call itself with
        // the same text. For "Mär" the second call gets "mar" and finds 3 among the English names.
        if (folded.size() == 3 && folded != lower && (folded[0].unicode() | folded[1].unicode() |
                                                      folded[2].unicode()) < 0x80) {
            if (const int m = find(folded)) return m;
        }
        // The user's own names without their accents ("maj" for the Hungarian "máj").
        for (int m = 0; m < 12; ++m) {
            if (ownFolded[m] == folded) return m + 1;
        }
        return 0;
    }
};

namespace {

// Made once per list read, not per line: asking the locale for its names is slow.
const MonthTable& monthTable() {
    thread_local QLocale madeFor;
    thread_local std::optional<MonthTable> table;
    const QLocale now;
    // The test for an empty table is needed: on a thread's first call madeFor is itself made from
    // the current default locale, so the comparison alone would see no change and nothing would be
    // built.
    if (!table || now != madeFor) {
        table.emplace();
        madeFor = now;
    }
    return *table;
}

// ASCII digits only, unlike QChar::isDigit, so that subtracting u'0' gives 0..9.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// An invalid date counts as the year 2000, which gives 2001.
int nextYearOf(const QDate& today) { return (today.isValid() ? today.year() : 2000) + 1; }

}  // namespace

int yearOfTwoDigits(int yy, int nextYear) {
    // How many years to go back from nextYear. The remainder of a negative number is negative in
    // C++, hence the + 100: with nextYear 2027 and yy 79, 27 - 79 = -52 becomes 48, and 2027 - 48
    // = 1979. With yy 27 it is 0 and the year stays 2027.
    return nextYear - ((nextYear % 100 - yy) % 100 + 100) % 100;
}

int dateKeyOf(const QDate& date) {
    return date.isValid() ? date.year() * 10000 + date.month() * 100 + date.day() : 0;
}

QDate dateOfKey(int key) {
    return key == 0 ? QDate() : QDate(key / 10000, key / 100 % 100, key % 100);
}

int lineDateKey(QStringView line) { return LineDateReader().key(line); }

LineDateReader::LineDateReader()
    : months_(monthTable()), byLetters_(months_.byLetters.data()) {
    // The clock is read once here: a reader kept past New Year goes on using the old limit. For
    // 2027 the parts are 27 and 2000.
    const int nextYear = nextYearOf(today());
    nextYy_ = nextYear % 100;
    nextCentury_ = nextYear - nextYy_;
}

int LineDateReader::anyMonthOf(QStringView three) const { return months_.find(three); }

int monthOfAbbreviation(QStringView three) {
    // The size test protects find, which reads three characters unchecked.
    return three.size() == 3 ? monthTable().find(three) : 0;
}

// The keys are read first, one per line at the line's own place, then handed to the constructor
// below, which does the counting.
LineDates::LineDates(const ListLines& lines) : LineDates([&] {
    const LineDateReader reader;
    QList<int> keys(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) keys[i] = reader.key(lines.at(i));
    return keys;
}()) {}

LineDates::LineDates(QList<int> keys) : keys_(std::move(keys)) {
    for (const int key : std::as_const(keys_)) {
        if (key == 0) {
            ++undated_;
            continue;
        }
        // first_ needs its own test for 0, as no key is smaller than that start value; last_ can
        // start at 0 because every date's key is larger.
        if (first_ == 0 || key < first_) first_ = key;
        if (key > last_) last_ = key;
    }
}

// The count and the extremes are worked out afresh from the chosen keys. Each place must be a
// valid index into this list; key i of the result belongs to places[i].
LineDates LineDates::only(const QList<qsizetype>& places) const {
    LineDates out;
    out.keys_.resize(places.size());
    int* keys = out.keys_.data();
    for (qsizetype i = 0; i < places.size(); ++i) {
        const int key = keys_[places[i]];
        keys[i] = key;
        if (key == 0) {
            ++out.undated_;
            continue;
        }
        if (out.first_ == 0 || key < out.first_) out.first_ = key;
        if (key > out.last_) out.last_ = key;
    }
    return out;
}

DateSpan makeSpan(SpanChoice choice, const QDate& today, int year, const QDate& from,
                  const QDate& to) {
    DateSpan span;
    span.all = false;
    const int now = dateKeyOf(today);
    switch (choice) {
        case SpanChoice::All:
            return DateSpan();
        case SpanChoice::ThisYear:
            // Overwrites the year passed in, then shares the year's bounds with the next case.
            year = today.year();
            [[fallthrough]];
        case SpanChoice::Year:
            span.from = year * 10000 + 101;
            span.to = year * 10000 + 1231;
            break;
        case SpanChoice::LastThreeMonths:
            // The day after the same date three months back, so 14 May gives 15 February.
            // addMonths falls back to the month's last day: from 31 May 2024 it reaches 29
            // February, and the span begins on 1 March.
            span.from = dateKeyOf(today.addMonths(-3).addDays(1));
            span.to = now;
            break;
        case SpanChoice::Last30Days:
            // Both ends count, so 29 days back makes 30: on 30 January the span begins on 1
            // January.
            span.from = dateKeyOf(today.addDays(-29));
            span.to = now;
            break;
        case SpanChoice::Last7Days:
            span.from = dateKeyOf(today.addDays(-6));
            span.to = now;
            break;
        case SpanChoice::Range:
            span.from = dateKeyOf(from);
            span.to = dateKeyOf(to);
            if (span.to < span.from) std::swap(span.from, span.to);
            break;
    }
    return span;
}

QString spanDescription(const DateSpan& span) {
    if (span.all) return QStringLiteral("alles");
    // Goes by the bounds, not by how the span was chosen: a range typed as 20240101 to 20241231
    // also reads "2024". A span of one day still names both ends.
    if (span.from % 10000 == 101 && span.to % 10000 == 1231 && span.from / 10000 == span.to / 10000)
        return QString::number(span.from / 10000);
    return QStringLiteral("%1 t/m %2").arg(copyDate(dateOfKey(span.from)), copyDate(dateOfKey(span.to)));
}

std::optional<DateSpan> parseDateQuery(QStringView typed) {
    const QStringView t = typed.trimmed();
    // Parts split at ".", "-" or a space.
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= t.size(); ++i) {
        // The end of the text closes the last part, and is tested first so that t[i] is never read
        // there. Empty parts are kept: two separators in a row add a part and make the query fail.
        if (i == t.size() || t[i] == u'.' || t[i] == u'-' || t[i] == u' ') {
            parts << t.sliced(start, i - start);
            start = i + 1;
        }
    }
    auto number = [](QStringView s, int minDigits, int maxDigits) {
        // The length limit also keeps v from overflowing; -1 marks anything that is not a number
        // of the wanted length.
        if (s.size() < minDigits || s.size() > maxDigits) return -1;
        int v = 0;
        for (QChar c : s) {
            if (!isDigit(c)) return -1;
            v = v * 10 + (c.unicode() - u'0');
        }
        return v;
    };
    // A year of two digits as the journal writes it, or of four.
    auto yearOf = [&](QStringView s) {
        if (s.size() == 2) {
            const int yy = number(s, 2, 2);
            return yy < 0 ? -1 : yearOfTwoDigits(yy, nextYearOf(today()));
        }
        const int y = number(s, 4, 4);
        // Refuses the -1 of a failed read and years such as "0024" alike.
        return y >= 1000 ? y : -1;
    };
    DateSpan span;
    span.all = false;
    if (parts.size() == 1) {
        const int year = number(parts[0], 4, 4);
        if (year < 1000) return std::nullopt;
        span.from = year * 10000 + 101;
        span.to = year * 10000 + 1231;
        return span;
    }
    if (parts.size() == 2) {
        const int month = monthOfAbbreviation(parts[0]);
        const int year = yearOf(parts[1]);
        if (month == 0 || year < 0) return std::nullopt;
        span.from = year * 10000 + month * 100 + 1;
        // The month's real last day: "feb.24" ends at 20240229, "feb.23" at 20230228.
        span.to = year * 10000 + month * 100 + QDate(year, month, 1).daysInMonth();
        return span;
    }
    if (parts.size() == 3) {
        const int day = number(parts[0], 1, 2);
        const int month = monthOfAbbreviation(parts[1]);
        const int year = yearOf(parts[2]);
        if (day < 1 || month == 0 || year < 0 || !QDate(year, month, day).isValid())
            return std::nullopt;
        span.from = span.to = year * 10000 + month * 100 + day;
        return span;
    }
    return std::nullopt;
}

std::optional<QDate> readTypedDate(QStringView typed, const QDate& today) {
    const QStringView t = typed.trimmed();
    QList<QStringView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= t.size(); ++i) {
        if (i == t.size() || t[i] == u'.' || t[i] == u'-' || t[i] == u'/' || t[i] == u' ') {
            // Empty parts are dropped here, unlike in parseDateQuery, so "15. 12. 2023" still
            // gives three parts.
            if (i > start) parts << t.sliced(start, i - start);
            start = i + 1;
        }
    }
    if (parts.size() != 3) return std::nullopt;
    auto number = [](QStringView s, int maxDigits) {
        if (s.isEmpty() || s.size() > maxDigits) return -1;
        int v = 0;
        for (QChar c : s) {
            if (!isDigit(c)) return -1;
            v = v * 10 + (c.unicode() - u'0');
        }
        return v;
    };
    const int day = number(parts[0], 2);
    int month = number(parts[1], 2);
    // A name fails as a number and is then looked up. An unknown name gives 0, which the range
    // check below refuses.
    if (month < 0 && parts[1].size() == 3) month = monthOfAbbreviation(parts[1]);
    int year = -1;
    if (parts[2].size() == 2) {
        const int yy = number(parts[2], 2);
        // today is the caller's date here, not the clock that parseDateQuery asks.
        if (yy >= 0) year = yearOfTwoDigits(yy, nextYearOf(today));
    } else if (parts[2].size() == 4) {
        year = number(parts[2], 4);
        if (year < 1000) year = -1;
    }
    // A year part of any length but two or four has left year at -1, so it ends here too.
    if (day < 1 || month < 1 || month > 12 || year < 0) return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid()) return std::nullopt;
    return date;
}
