// The card statistics of a small journal, counted by hand.

#include "core/journal/cardstats.h"

#include "core/journal/linesearch.h"
#include "core/journal/savedline.h"
#include "support/testsupport.h"

namespace {

TEST(CardStats, HandCountedJournal) {
    const ListLines lines(QStringList{
        "09.jan.24 (a) / 01 05 72",
        "14.feb.24 *(b) / 05 12 40 17 05",  // card 5 twice in one reading
        "03.mrt.24 #(c) / 00 04 00 01 02 03 00 05 00",
        "28.dec.23 (d) / 72 72 01",    // out of order: the earliest
        "hand geschreven / 33 02 03",  // no kind, no date; its numbers still count
        "01.jan.24 (x) / 01 99 ab",    // only card 1 is a card
        "",                            // an empty line is no reading
        "   ",
    });
    const CardStats s = countCards(lines);
    EXPECT_EQ(s.lines, 6);
    EXPECT_EQ(s.three, 3);
    EXPECT_EQ(s.five, 1);
    EXPECT_EQ(s.nine, 1);
    EXPECT_EQ(s.noKind, 1);
    std::array<int, 73> expected{};
    expected[1] = 4;
    expected[5] = 4;
    expected[72] = 3;
    expected[2] = expected[3] = 2;
    expected[4] = expected[12] = expected[17] = expected[33] = expected[40] = 1;
    EXPECT_EQ(s.count, expected);
    EXPECT_EQ(s.first, QDate(2023, 12, 28));
    EXPECT_EQ(s.last, QDate(2024, 3, 3));
    EXPECT_EQ(mostFrequent(s), (QList<int>{1, 5, 72, 2, 3, 4, 12, 17, 33, 40}));
    EXPECT_EQ(mostFrequent(s, 3), (QList<int>{1, 5, 72}));

    // Ties: cards 2 and 3 share the fourth place, so asking for four gives five.
    EXPECT_EQ(mostFrequentWithTies(s, 4), (QList<int>{1, 5, 72, 2, 3}));
    EXPECT_EQ(mostFrequentWithTies(s, 3), (QList<int>{1, 5, 72}));
    EXPECT_EQ(mostFrequentWithTies(s, 6), (QList<int>{1, 5, 72, 2, 3, 4, 12, 17, 33, 40}));
    EXPECT_EQ(cardRank(s, 5), 1);
    EXPECT_TRUE(rankShared(s, 5));
    EXPECT_EQ(cardRank(s, 72), 3);
    EXPECT_FALSE(rankShared(s, 72));
    EXPECT_EQ(cardRank(s, 40), 6);

    // The copied text: what it counts first, lines ending as the copied list's (CR LF).
    StatsScope scope;
    scope.total = 9;
    scope.five = false;
    scope.search = "  gezag ";
    const QString copied = statsText(s, scope);
    EXPECT_TRUE(copied.endsWith("\r\n"));
    EXPECT_EQ(copied.count("\r"), copied.count("\r\n"));
    EXPECT_EQ(copied.count("\n"), copied.count("\r\n"));
    const QStringList text = copied.split("\r\n");
    EXPECT_EQ(text.value(0), "Kaartstatistiek");
    EXPECT_EQ(text.value(1), "Telt 6 van de 9 leggingen in de lijst; soorten: 3-Legging en "
                             "9-Legging; zoeken: \u201egezag\u201d");
    EXPECT_EQ(text.value(2),
              "Leggingen: 6 (3-Legging: 3, 5-Legging: 1, 9-Legging: 1, zonder soort: 1)");
    EXPECT_EQ(text.value(3), "Periode: 28-12-2023 t/m 3-3-2024");
    EXPECT_EQ(text.value(5), "1. 01) Begin: 4x (gedeeld)");
    EXPECT_EQ(text.value(6), "1. 05) Huis: 4x (gedeeld)");
    EXPECT_EQ(text.value(7), "3. 72) Optimisme: 3x");
    EXPECT_EQ(text.value(14), "6. 40) Tevredenheid: 1x (gedeeld)");
    EXPECT_TRUE(text.contains("33) Gezag: 1"));
    EXPECT_TRUE(text.contains("71) Onduidelijkheid: 0"));
}

// The line that says what the figures count.
TEST(CardStats, ScopeSaysWhatIsCounted) {
    CardStats s;
    s.lines = 17;
    const struct {
        qsizetype total;
        bool three, five, nine;
        const char* search;
        const char* said;
    } cases[] = {
        {17, true, true, true, "", "Telt alle 17 leggingen in de lijst; soorten: alle; geen zoekopdracht"},
        {250, true, true, true, "33", "Telt 17 van de 250 leggingen in de lijst; soorten: alle; zoeken: \u201e33\u201d"},
        {250, false, true, false, "", "Telt 17 van de 250 leggingen in de lijst; soort: 5-Legging; geen zoekopdracht"},
        {250, true, true, false, "Zo\u00eb", "Telt 17 van de 250 leggingen in de lijst; soorten: 3-Legging en 5-Legging; zoeken: \u201eZo\u00eb\u201d"},
        {250, false, false, false, "", "Telt 17 van de 250 leggingen in de lijst; soorten: geen aangevinkt; geen zoekopdracht"},
        {-1, true, true, true, "", "Telt 17 leggingen; soorten: alle; geen zoekopdracht"},
    };
    for (const auto& c : cases) {
        StatsScope scope;
        scope.total = c.total;
        scope.three = c.three;
        scope.five = c.five;
        scope.nine = c.nine;
        scope.search = QString::fromUtf8(c.search);
        EXPECT_EQ(scopeText(s, scope), QString::fromUtf8(c.said));
    }
}

TEST(CardStats, EmptyListHasNoPeriodAndNoCards) {
    const CardStats s = countCards(ListLines());
    EXPECT_EQ(s.lines, 0);
    EXPECT_TRUE(s.first.isNull());
    EXPECT_TRUE(mostFrequent(s).isEmpty());
    EXPECT_TRUE(statsText(s).contains("Periode: geen datum"));
}

TEST(CardStats, DatesOfEveryMonthSpelling) {
    const struct {
        const char* line;
        QDate date;
    } cases[] = {
        {"09.jan.24 (a) / 01 02 03", {2024, 1, 9}},
        {"14.Feb.99", {1999, 2, 14}},
        {"03.mrt.24", {2024, 3, 3}},
        {"03.mar.24", {2024, 3, 3}},
        {"03.M\u00e4r.24", {2024, 3, 3}},
        {"01.mei.24", {2024, 5, 1}},
        {"01.MAY.24", {2024, 5, 1}},
        {"01.okt.00", {2000, 10, 1}},
        {"01.oct.79", {1979, 10, 1}},
        {"31.dec.80", {1980, 12, 31}},
        {"31.feb.24", {}},
        {"9.jan.24 ", {}},
        {"09-jan-24", {}},
        {"09.xyz.24", {}},
        {"09.jan.2", {}},
    };
    for (const auto& c : cases) {
        const std::optional<QDate> d = savedLineDate(QString::fromUtf8(c.line));
        EXPECT_EQ(d.value_or(QDate()), c.date) << c.line;
    }
}

// The figures line by line, from the rules for one line: what counting a whole list must give.
CardStats ByEachLine(const QStringList& lines) {
    CardStats s;
    for (const QString& line : lines) {
        if (line.trimmed().isEmpty()) continue;  // no reading
        ++s.lines;
        const LineKind kind = filterKind(line);
        ++(kind == LineKind::Three  ? s.three
           : kind == LineKind::Five ? s.five
           : kind == LineKind::Nine ? s.nine
                                    : s.noKind);
        std::array<int, 9> cards;
        const int n = lineCards(line, cards);
        for (int k = 0; k < n; ++k) ++s.count[cards[k]];
        if (const std::optional<QDate> d = savedLineDate(line)) {
            if (s.first.isNull() || *d < s.first) s.first = *d;
            if (s.last.isNull() || *d > s.last) s.last = *d;
        }
    }
    return s;
}

void ExpectSame(const CardStats& a, const CardStats& b, const char* what) {
    EXPECT_EQ(a.lines, b.lines) << what;
    EXPECT_EQ(a.three, b.three) << what;
    EXPECT_EQ(a.five, b.five) << what;
    EXPECT_EQ(a.nine, b.nine) << what;
    EXPECT_EQ(a.noKind, b.noKind) << what;
    EXPECT_EQ(a.count, b.count) << what;
    EXPECT_EQ(a.first, b.first) << what;
    EXPECT_EQ(a.last, b.last) << what;
}

// A list just read, a list narrowed (its lines apart in their text) and an edited one (a line
// last in the text) count as their lines do one by one, the traps of kind marks and "/" too.
TEST(CardStats, EveryListCountsAsItsLines) {
    const QStringList texts = {
        "09.jan.24 (a) / 01 05 72",
        "14.feb.24 #(b (c) *(d) / 05 12 40 17 05",  // " *(" wins over " #(" behind it
        "03.mrt.24 #(c) (x) / 00 04 00 01 02 03 00 05 00",
        "abc / 01 (x)",        // a mark only behind the "/"
        "/ 01 02 03",          // a "/" first: no numbers
        "a/b (c) / 01 02 03",  // the first "/" decides the tail
        "(",
        "",
        "31.feb.24 (geen datum) / 70 71 72",
        "28.dec.23 *(e) / 72 72 01 02 03",
        "12.okt.99 ( / 11 22 33",
    };
    const ListLines lines(texts);
    ExpectSame(countCards(lines), ByEachLine(texts), "read");

    const QList<qsizetype> some = {1, 2, 5, 7, 9};
    QStringList someTexts;
    for (qsizetype p : some) someTexts << texts[p];
    ExpectSame(countCards(lines.only(some)), ByEachLine(someTexts), "narrowed");

    ListLines edited = lines;
    QStringList editedTexts = texts;
    edited.replace(0, u"01.jan.80 *(nieuw) / 33 33 33 33 33");
    editedTexts[0] = "01.jan.80 *(nieuw) / 33 33 33 33 33";
    ExpectSame(countCards(edited), ByEachLine(editedTexts), "edited");
}

}  // namespace
