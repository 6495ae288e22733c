// Reading the dates of saved lines, spans of time, and dates typed in the find bar.

#include "core/journal/linedates.h"

#include "core/journal/linesearch.h"
#include "core/journal/savedline.h"
#include "support/testsupport.h"

namespace {

// Every spelling a journal can hold: the program writes the locale's abbreviation, so a file
// kept on Dutch and English systems has both, in whatever case the system gave.
TEST(LineDates, EverySpellingTheJournalHolds) {
    const struct {
        const char* line;
        int key;
    } cases[] = {
        {"09.jan.24 (a) / 01 02 03", 20240109},
        {"14.feb.24 *(b) / 01 02 03 04 05", 20240214},
        {"03.mrt.24", 20240303},
        {"03.Mar.24", 20240303},
        {"03.M\u00e4r.24", 20240303},
        {"10.apr.24", 20240410},
        {"01.mei.24", 20240501},
        {"01.MAY.24", 20240501},
        {"30.jun.24", 20240630},
        {"31.JUL.24", 20240731},
        {"31.Aug.24", 20240831},
        {"30.sep.24", 20240930},
        {"01.okt.00", 20001001},
        {"01.Oct.79", 19791001},  // not half a century ahead: the latest year up to next year
        {"30.nov.24", 20241130},
        {"31.dec.80", 19801231},
        {"01.jan.99", 19990101},
        {"29.feb.24", 20240229},  // a leap day
        // No readable date: counted as "zonder datum", never dropped.
        {"29.feb.23", 0},
        {"31.apr.24", 0},
        {"00.jan.24", 0},
        {"9.jan.24 (a)", 0},
        {"09-jan-24", 0},
        {"09.xyz.24", 0},
        {"09.jan.2", 0},
        {"hand geschreven / 01 02 03", 0},
        {"", 0},
    };
    QStringList lines;
    int undated = 0;
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(lineDateKey(line), c.key) << c.line;
        lines << line;
        undated += c.key == 0;
    }
    // The index of a list reads the same, once per line.
    const LineDates dates{ListLines(lines)};
    ASSERT_EQ(dates.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) EXPECT_EQ(dates.key(i), cases[i].key) << cases[i].line;
    EXPECT_EQ(dates.undated(), undated);
    EXPECT_EQ(dates.first(), 19791001);
    EXPECT_EQ(dates.last(), 20241130);
}

// What the program writes it reads back, in a Dutch and an English locale, every month.
// A two-digit year is the latest year ending in those digits that is not later than next year.
TEST(LineDates, TwoDigitYearsUpToNextYear) {
    const struct {
        int yy, nextYear, year;
    } cases[] = {
        {27, 2027, 2027}, {26, 2027, 2026}, {0, 2027, 2000}, {28, 2027, 1928}, {79, 2027, 1979},
        {99, 2027, 1999}, {80, 2027, 1980}, {0, 2100, 2100}, {1, 2100, 2001}, {99, 2100, 2099},
    };
    for (const auto& c : cases)
        EXPECT_EQ(yearOfTwoDigits(c.yy, c.nextYear), c.year) << c.yy << " in " << c.nextYear - 1;
}

// Dates typed into a date field as the program shows them are read as they are shown.
TEST(LineDates, DatesTypedInADateField) {
    const QDate today(2026, 12, 15);
    const struct {
        const char* typed;
        QDate date;  // null: not readable
    } cases[] = {
        {"15-12-2023", QDate(2023, 12, 15)},
        {"15-12-23", QDate(2023, 12, 15)},
        {"15.12.2023", QDate(2023, 12, 15)},
        {"15/12/2023", QDate(2023, 12, 15)},
        {" 5-2-2024 ", QDate(2024, 2, 5)},
        {"05-02-24", QDate(2024, 2, 5)},
        {"15 dec 2023", QDate(2023, 12, 15)},
        {"15.dec.23", QDate(2023, 12, 15)},
        {"29-2-2024", QDate(2024, 2, 29)},
        {"1-1-27", QDate(2027, 1, 1)},  // next year
        {"1-1-28", QDate(1928, 1, 1)},  // a year later would lie beyond next year
        {"1-1-79", QDate(1979, 1, 1)},
        {"29-2-2023", QDate()},
        {"31-4-2024", QDate()},
        {"15-13-2023", QDate()},
        {"0-12-2023", QDate()},
        {"15-12-202", QDate()},
        {"15-12", QDate()},
        {"15122023", QDate()},
        {"15-12-2023-1", QDate()},
        {"", QDate()},
        {"gisteren", QDate()},
    };
    for (const auto& c : cases) {
        const std::optional<QDate> read = readTypedDate(QString::fromUtf8(c.typed), today);
        if (c.date.isValid()) {
            ASSERT_TRUE(read.has_value()) << c.typed;
            EXPECT_EQ(*read, c.date) << c.typed;
        } else {
            EXPECT_FALSE(read.has_value()) << c.typed;
        }
    }
}

TEST(LineDates, ReadsWhatTheSaveWrites) {
    for (const QLocale& locale : {QLocale(QLocale::Dutch), QLocale(QLocale::English)}) {
        for (int m = 1; m <= 12; ++m) {
            // A save writes today's date: any day of this year reads back as itself.
            const QDate d(today().year(), m, 28);
            EXPECT_EQ(dateOfKey(lineDateKey(saveDate(d, locale))), d) << saveDate(d, locale).toStdString();
        }
    }
}

// The user's own locale's names are read too, with or without their accents, in any case
// ("máj" is May in Hungarian, and no Dutch or English name).
TEST(LineDates, TheUsersOwnMonthNames) {
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Hungarian));
    EXPECT_EQ(lineDateKey(u"14.m\u00e1j.24 (a) / 01 02 03"), 20240514);
    EXPECT_EQ(lineDateKey(u"14.MAJ.24"), 20240514);
    EXPECT_EQ(lineDateKey(u"14.feb.24"), 20240214);
    EXPECT_EQ(lineDateKey(u"14.xyz.24"), 0);
    QLocale::setDefault(before);
    EXPECT_EQ(lineDateKey(u"14.maj.24"), 0);  // not a Dutch or English name
}

TEST(LineDates, SpansAtTheirEdges) {
    const QDate today(2024, 3, 1);  // the day after a leap day
    const DateSpan days30 = makeSpan(SpanChoice::Last30Days, today);
    EXPECT_EQ(days30.from, 20240201);
    EXPECT_EQ(days30.to, 20240301);
    const DateSpan days7 = makeSpan(SpanChoice::Last7Days, today);
    EXPECT_EQ(days7.from, 20240224);
    EXPECT_TRUE(days7.holds(20240229));
    EXPECT_FALSE(days7.holds(20240223));
    EXPECT_FALSE(days7.holds(20240302));  // a date beyond today (written by hand)
    const DateSpan months3 = makeSpan(SpanChoice::LastThreeMonths, today);
    EXPECT_EQ(months3.from, 20231202);
    EXPECT_EQ(months3.to, 20240301);

    // A year holds its first and last day and nothing of the years around it.
    const DateSpan year = makeSpan(SpanChoice::Year, today, 2023);
    EXPECT_TRUE(year.holds(20230101));
    EXPECT_TRUE(year.holds(20231231));
    EXPECT_FALSE(year.holds(20221231));
    EXPECT_FALSE(year.holds(20240101));
    EXPECT_EQ(makeSpan(SpanChoice::ThisYear, today), makeSpan(SpanChoice::Year, today, 2024));
    EXPECT_EQ(spanDescription(year), "2023");

    // From..to across the turn of a year, given either way round.
    const DateSpan range = makeSpan(SpanChoice::Range, today, 0, QDate(2024, 1, 2), QDate(2023, 12, 30));
    EXPECT_EQ(range.from, 20231230);
    EXPECT_EQ(range.to, 20240102);
    EXPECT_TRUE(range.holds(20231231));
    EXPECT_TRUE(range.holds(20240101));
    EXPECT_FALSE(range.holds(20231229));
    EXPECT_EQ(spanDescription(range), "30-12-2023 t/m 2-1-2024");

    // Only the whole span holds the lines without a date.
    EXPECT_TRUE(makeSpan(SpanChoice::All, today).holds(0));
    EXPECT_FALSE(year.holds(0));
    EXPECT_FALSE(range.holds(0));
}

TEST(LineDates, DatesTypedInTheFindBar) {
    const struct {
        const char* typed;
        int from, to;  // 0, 0: no date
    } cases[] = {
        {"14.feb.24", 20240214, 20240214},
        {" 14.FEB.24 ", 20240214, 20240214},
        {"3.mrt.24", 20240303, 20240303},
        {"14-feb-2024", 20240214, 20240214},
        {"mrt.24", 20240301, 20240331},
        {"feb.24", 20240201, 20240229},
        {"feb.23", 20230201, 20230228},
        {"Dec 99", 19991201, 19991231},
        {"2024", 20240101, 20241231},
        {"30.feb.24", 0, 0},
        {"24", 0, 0},
        {"mrt", 0, 0},
        {"huis", 0, 0},
        {"14.feb.24.1", 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<DateSpan> span = parseDateQuery(QString::fromUtf8(c.typed));
        EXPECT_EQ(span.has_value(), c.from != 0) << c.typed;
        if (span) {
            EXPECT_EQ(span->from, c.from) << c.typed;
            EXPECT_EQ(span->to, c.to) << c.typed;
        }
    }
}

// In the find bar a date finds the lines of that day, month or year, whatever month spelling
// they were saved with; a number up to 72 still finds a card.
TEST(LineDates, FindBarFindsTheReadingsOfADate) {
    const ListLines lines(QStringList{
        "14.feb.24 (a) / 01 02 03",
        "14.Feb.24 *(b) / 01 02 03 04 05",
        "15.feb.24 (c) / 01 02 03",
        "01.mrt.24 (mrt.24 in de opmerking) / 24 02 03",
        "31.MAR.24 (d) / 01 02 03",
        "01.jan.25 (e) / 01 02 03",
        "hand geschreven 14.feb.24 / 01 02 03",
    });
    const auto found = [&](const char* typed) {
        return matchingPlaces(parseQuery(QString::fromUtf8(typed)), lines);
    };
    EXPECT_EQ(found("14.feb.24"), (QList<qsizetype>{0, 1}));
    EXPECT_EQ(found("feb.24"), (QList<qsizetype>{0, 1, 2}));
    EXPECT_EQ(found("mrt.24"), (QList<qsizetype>{3, 4}));
    EXPECT_EQ(found("2024"), (QList<qsizetype>{0, 1, 2, 3, 4}));
    EXPECT_EQ(found("2025"), (QList<qsizetype>{5}));
    EXPECT_EQ(found("24"), (QList<qsizetype>{3}));  // card 24
    EXPECT_TRUE(lineMatches(parseQuery(u"01.jan.25"), lines.at(5)));
    EXPECT_FALSE(lineMatches(parseQuery(u"01.jan.25"), lines.at(4)));
}

}  // namespace
