// Cards against chance in a span of time, and one card's story, on small journals counted by
// hand.

#include "core/journal/cardstory.h"

#include <cmath>
#include <vector>

#include "core/deck/deck.h"
#include "support/testsupport.h"

namespace {

// P(X >= k) summed term by term, for small n.
double ExactTail(int n, double p, int k) {
    double sum = 0;
    for (int j = k; j <= n; ++j) {
        double choose = 1;
        for (int i = 1; i <= j; ++i) choose = choose * (n - j + i) / i;
        sum += choose * std::pow(p, j) * std::pow(1 - p, n - j);
    }
    return sum;
}

TEST(CardStory, BinomialTailAgreesWithTheSumOfItsTerms) {
    for (int n : {0, 1, 30, 90, 300}) {
        for (int k : {0, 1, 2, 3, 4, 6, 10, 30}) {
            const double exact = k > n ? 0.0 : ExactTail(n, 1.0 / 72, k);
            EXPECT_NEAR(binomialUpperTail(n, 1.0 / 72, k), exact, 1e-9 + exact * 1e-6)
                << n << " " << k;
        }
    }
    // A journal of years: a count far above the mean has a vanishing chance, one at the mean
    // about even chance.
    EXPECT_LT(binomialUpperTail(900000, 1.0 / 72, 13500), 1e-6);
    EXPECT_NEAR(binomialUpperTail(900000, 1.0 / 72, 12500), 0.5, 0.01);
}

// Ten three-card readings of January 2024 (30 cards drawn): card 5 six times, card 33 three
// times, card 7 twice, nineteen cards once. One reading of 2023 and one without a date.
const QStringList kJanuary = {
    "05.jan.24 (a) / 05 01 02", "06.jan.24 (b) / 05 03 04", "07.jan.24 (c) / 05 06 07",
    "08.jan.24 (d) / 09 05 10", "09.jan.24 (e) / 11 12 05", "10.jan.24 (f) / 05 13 14",
    "11.jan.24 (g) / 33 15 16", "12.jan.24 (h) / 33 17 18", "13.jan.24 (i) / 33 19 20",
    "14.jan.24 (j) / 07 21 22", "28.dec.23 (k) / 40 41 42", "hand geschreven / 05 05 05",
};

TEST(CardStory, CountsAgainstChanceAndTheMark) {
    const ReadingIndex index{ListLines(kJanuary)};
    const SpanFigures f = countSpan(index, makeSpan(SpanChoice::Year, QDate(2024, 6, 1), 2024));
    EXPECT_EQ(f.readings, 10);
    EXPECT_EQ(f.three, 10);
    EXPECT_EQ(f.undatedLeftOut, 1);  // said, not silently dropped
    EXPECT_EQ(f.undatedIn, 0);
    EXPECT_EQ(f.drawn, 30);
    EXPECT_DOUBLE_EQ(f.expected(), 30 / 72.0);
    EXPECT_DOUBLE_EQ(f.expectedIn(LineKind::Three), 30 / 72.0);
    EXPECT_EQ(f.count[5], 6);
    EXPECT_EQ(f.count[33], 3);
    EXPECT_EQ(f.count[7], 2);
    // Three times in 30 has a chance of about 0.8% by chance alone: marked. Twice (6.5%) is not.
    EXPECT_NEAR(f.chance[33], ExactTail(30, 1.0 / 72, 3), 1e-9);
    EXPECT_EQ(f.recurringCards(), (QList<int>{5, 33}));
    EXPECT_EQ(f.absentCards().size(), 72 - 22);
    EXPECT_FALSE(f.absentCards().contains(7));
    EXPECT_TRUE(f.absentCards().contains(40));  // only in 2023
    EXPECT_EQ(f.first, QDate(2024, 1, 5));
    EXPECT_EQ(f.last, QDate(2024, 1, 14));

    // The whole span also counts the reading without a date, and says so.
    const SpanFigures all = countSpan(index, DateSpan());
    EXPECT_EQ(all.readings, 12);
    EXPECT_EQ(all.noKind, 1);
    EXPECT_EQ(all.undatedIn, 1);
    EXPECT_EQ(all.drawn, 36);
    EXPECT_EQ(all.count[5], 9);
    EXPECT_EQ(all.drawnByKind[int(LineKind::None)], 3);

    const QString text = spanFiguresText(f, "Telt 9 leggingen; soorten: 3-Legging", "Jaar 2024");
    // CR LF after every line, as the copied list.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count('\r'));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count('\n'));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const QStringList rows = text.split(QStringLiteral("\r\n"));
    EXPECT_EQ(rows.value(1), "Telt 9 leggingen; soorten: 3-Legging");
    // The span with its own days, then the readings' dates under their own name.
    EXPECT_EQ(rows.value(2), "Jaar 2024: 1-1-2024 t/m 31-12-2024");
    EXPECT_EQ(rows.value(3), "Data van de leggingen: 5-1-2024 t/m 14-1-2024");
    EXPECT_TRUE(rows.value(4).startsWith("Leggingen: "));
    EXPECT_TRUE(rows.value(4).endsWith("; zonder datum: 1 (niet in deze periode)"));
    EXPECT_TRUE(rows.value(6).startsWith("Kaarten die terugkomen: 05) Huis (6x)"));
    EXPECT_TRUE(rows.contains("33) Gezag: 3 / 0,4 \u2605"));
    EXPECT_TRUE(rows.contains("07) Verbond: 2 / 0,4"));

    // A span with nothing in it: nothing marked, every card absent.
    const SpanFigures none = countSpan(index, makeSpan(SpanChoice::Year, QDate(), 2020));
    EXPECT_EQ(none.drawn, 0);
    EXPECT_TRUE(none.recurringCards().isEmpty());
    EXPECT_EQ(none.absentCards().size(), 72);
    // Nothing comes back: the copied text says "geen" as the window does.
    EXPECT_TRUE(spanFiguresText(none, QString(), "Jaar 2020")
                    .contains(QStringLiteral("\r\nKaarten die terugkomen: geen\r\n")));
    EXPECT_EQ(spanFigureLines(none, "Jaar 2020").dates, "Data van de leggingen: geen datum");
}

// One reading of each kind holding card 8, the cards kept in their positions.
const QStringList kEachKind = {
    "01.feb.24 *(x) / 08 05 00 07 09",
    "02.feb.24 *(y) / 05 08 01 02 03",
    "03.feb.24 #(z) / 00 04 00 05 08 06 00 07 00",
    "04.feb.24 (w) / 08 08 05",  // twice in one reading
    "05.feb.24 (v) / 01 02 03",
};

TEST(CardStory, PositionsCompanionsAndLastReadings) {
    const ReadingIndex index{ListLines(kEachKind)};
    const CardStory s = storyOf(index, DateSpan(), 8);
    EXPECT_EQ(s.appearances, 4);
    EXPECT_EQ(s.positions[int(LineKind::Five)][1], 1);
    EXPECT_EQ(s.positions[int(LineKind::Five)][2], 1);
    EXPECT_EQ(s.positions[int(LineKind::Nine)][5], 1);  // the centre cell
    EXPECT_EQ(s.positions[int(LineKind::Three)][1], 1);
    EXPECT_EQ(s.positions[int(LineKind::Three)][2], 1);
    EXPECT_EQ(s.positions[int(LineKind::Three)][3], 0);
    const QList<std::pair<int, int>> companions = {{5, 4}, {7, 2}, {1, 1}, {2, 1},
                                                   {3, 1}, {4, 1}, {6, 1}, {9, 1}};
    EXPECT_EQ(s.companions, companions);
    EXPECT_EQ(s.lastPlaces, (QList<qsizetype>{3, 2, 1, 0}));
    // The readings span a week and a day (the last a Monday): a chart of two weeks.
    EXPECT_TRUE(s.byWeek);
    EXPECT_EQ(s.periodStarts, (QList<QDate>{QDate(2024, 1, 29), QDate(2024, 2, 5)}));
    EXPECT_EQ(s.perPeriod, (QList<int>{4, 0}));

    // Over a year the chart runs by month, January to December.
    const CardStory y = storyOf(index, makeSpan(SpanChoice::Year, QDate(), 2024), 8, 2, 1);
    EXPECT_FALSE(y.byWeek);
    ASSERT_EQ(y.perPeriod.size(), 12);
    EXPECT_EQ(y.perPeriod[1], 4);
    EXPECT_EQ(y.lastPlaces, (QList<qsizetype>{3, 2}));
    EXPECT_EQ(y.companions.size(), 1);

    const QStringList text = cardStoryText(s, index).split(QStringLiteral("\r\n"));
    EXPECT_EQ(text.value(0), "Verhaal van " + storyTitle(s));
    EXPECT_TRUE(text.value(0).startsWith("Verhaal van 08) Geluk: in 4 leggingen, per "));
    EXPECT_TRUE(text.contains("9-Legging: plaats 5: 1x"));
    EXPECT_TRUE(text.contains("04.feb.24 (w) / 08 08 05"));
}

// The span of the last 30 days over the turn of a year: weeks from the Monday before its start.
TEST(CardStory, WeeksAcrossTheTurnOfAYear) {
    const ReadingIndex index{ListLines(QStringList{
        "10.dec.23 (a) / 08 01 02", "31.dec.23 (b) / 08 01 02", "01.jan.24 (c) / 08 01 02",
        "05.jan.24 (d) / 01 02 03", "14.jan.24 (e) / 08 01 02", "15.jan.24 (f) / 08 01 02"})};
    const CardStory s = storyOf(index, makeSpan(SpanChoice::Last30Days, QDate(2024, 1, 14)), 8);
    EXPECT_EQ(s.appearances, 3);  // 31 Dec, 1 Jan, 14 Jan
    ASSERT_TRUE(s.byWeek);
    EXPECT_EQ(s.periodStarts.first(), QDate(2023, 12, 11));  // 16 Dec is a Saturday
    EXPECT_EQ(s.periodStarts.last(), QDate(2024, 1, 8));
    EXPECT_EQ(s.perPeriod, (QList<int>{0, 0, 1, 1, 1}));
}

// A search's statistics pick the entries of the lines it found from the index of the lines it
// searched: every figure as if those lines had been read on their own.
TEST(CardStory, TheIndexOfSomeLinesIsTheIndexOfThoseLinesAlone) {
    const ListLines lines(kJanuary);
    const ReadingIndex whole(lines);
    const QList<QList<qsizetype>> choices = {
        {}, {0}, {11}, {0, 1, 2}, {6, 7, 8, 10, 11}, {1, 3, 5, 7, 9, 11}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    const QList<DateSpan> spans = {DateSpan{}, makeSpan(SpanChoice::Year, QDate(2024, 6, 1), 2024),
                                   makeSpan(SpanChoice::Year, QDate(2024, 6, 1), 2023)};
    for (const QList<qsizetype>& places : choices) {
        const ReadingIndex picked = whole.only(places);
        const ReadingIndex alone(lines.only(places));
        ASSERT_EQ(picked.size(), alone.size());
        EXPECT_EQ(picked.lines(), alone.lines());
        EXPECT_EQ(picked.dates().keys(), alone.dates().keys());
        EXPECT_EQ(picked.dates().undated(), alone.dates().undated());
        EXPECT_EQ(picked.dates().first(), alone.dates().first());
        EXPECT_EQ(picked.dates().last(), alone.dates().last());
        for (const DateSpan& span : spans) {
            const SpanFigures a = countSpan(picked, span), b = countSpan(alone, span);
            EXPECT_EQ(a.readings, b.readings);
            EXPECT_EQ(a.undatedLeftOut, b.undatedLeftOut);
            EXPECT_EQ(a.count, b.count);
            EXPECT_EQ(a.first, b.first);
            EXPECT_EQ(a.last, b.last);
            const CardStory x = storyOf(picked, span, 5), y = storyOf(alone, span, 5);
            EXPECT_EQ(x.appearances, y.appearances);
            EXPECT_EQ(x.perPeriod, y.perPeriod);
            EXPECT_EQ(x.positions, y.positions);
            EXPECT_EQ(x.companions, y.companions);
            EXPECT_EQ(x.lastPlaces, y.lastPlaces);
        }
    }
}

// Every figure of two indexes, over the whole list, a year and a card's story.
void ExpectSameFigures(const ReadingIndex& a, const ReadingIndex& b) {
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(a.lines(), b.lines());
    // As plain vectors: an emptied list keeps its memory, and Qt 6.4 compares an empty list
    // with memory to one without by a memcmp of a null pointer, which the sanitizers flag.
    const QList<int>& ka = a.dates().keys();
    const QList<int>& kb = b.dates().keys();
    EXPECT_EQ(std::vector<int>(ka.begin(), ka.end()), std::vector<int>(kb.begin(), kb.end()));
    EXPECT_EQ(a.dates().undated(), b.dates().undated());
    EXPECT_EQ(a.dates().first(), b.dates().first());
    EXPECT_EQ(a.dates().last(), b.dates().last());
    for (const DateSpan& span : {DateSpan{}, makeSpan(SpanChoice::Year, QDate(2024, 6, 1), 2024)}) {
        const SpanFigures x = countSpan(a, span), y = countSpan(b, span);
        EXPECT_EQ(x.readings, y.readings);
        EXPECT_EQ((std::array{x.three, x.five, x.nine, x.noKind}), (std::array{y.three, y.five, y.nine, y.noKind}));
        EXPECT_EQ(x.undatedIn, y.undatedIn);
        EXPECT_EQ(x.undatedLeftOut, y.undatedLeftOut);
        EXPECT_EQ(x.drawnByKind, y.drawnByKind);
        EXPECT_EQ(x.count, y.count);
        EXPECT_EQ(x.first, y.first);
        EXPECT_EQ(x.last, y.last);
        const CardStory p = storyOf(a, span, 5), q = storyOf(b, span, 5);
        EXPECT_EQ(p.appearances, q.appearances);
        EXPECT_EQ(p.positions, q.positions);
        EXPECT_EQ(p.companions, q.companions);
        EXPECT_EQ(p.lastPlaces, q.lastPlaces);
    }
}

// The window reads each new list into the memory of the last: nothing of the lines read before
// may stay, whether the new list is shorter, holds fewer fields where nine were, or a blank
// line where a reading was; and a copy of the index taken before keeps its own figures.
TEST(CardStory, AnIndexReadAgainKeepsNothingOfTheLinesBefore) {
    QStringList longest = kJanuary;
    longest << "03.feb.24 #(l) / 05 06 07 08 09 10 11 12 13"
            << "04.feb.24 *(m) / 05 72 71 70 69" << "05.feb.24 #(n) / 01 02 03 04 05 06 07 08 09";
    const QList<QStringList> next = {
        // Lines with fewer fields, an empty field and a blank line in place of longer ones.
        {"05.jan.24 (a) / 05 01 02", "hand geschreven", "   ", "04.feb.24 (m) / 05    03",
         "05.feb.24 (n) / 05 06 07"},
        {"   "},
        {},
        longest,
        {"10.mrt.24 *(o) / 05 05 05 05 05", "11.mrt.24 (p) / 72 05 01"},
    };
    ReadingIndex index{ListLines(longest)};
    {
        const ReadingIndex kept = index;
        index.read(ListLines(next[0]));
        ExpectSameFigures(kept, ReadingIndex{ListLines(longest)});
        ExpectSameFigures(index, ReadingIndex{ListLines(next[0])});
        // The blank line is no reading and no reading without a date; "hand geschreven" is.
        const SpanFigures all = countSpan(index, DateSpan{});
        EXPECT_EQ(all.readings, 4);
        EXPECT_EQ(all.undatedIn, 1);
        EXPECT_EQ(all.first, QDate(2024, 1, 5));
        EXPECT_EQ(all.last, QDate(2024, 2, 5));
        EXPECT_EQ(all.drawn, 8);
    }
    for (const QStringList& lines : next) {
        index.read(ListLines(lines));
        ExpectSameFigures(index, ReadingIndex{ListLines(lines)});
    }
}

}  // namespace
