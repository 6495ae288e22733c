// What the find bar matches: card numbers and names among a line's numbers, other text in its
// remark without regard to case or accents.

#include "core/journal/linesearch.h"

#include <QStringList>
#include <algorithm>

#include "core/journal/savedline.h"
#include "support/testsupport.h"

namespace {

// lines of all three kinds and of no kind, with the traps: a number in a remark, a card name in
// a remark, accents, parentheses inside a remark.
const QStringList kLines = {
    /*0*/ "14.feb.24 (Zo\u00eb en 12 vragen) / 01 05 72",
    /*1*/ "15.feb.24 *(mijn (vraag) over werk) / 05 12 40 17 52",
    /*2*/ "16.feb.24 #(9-Kaart) / 00 04 00 01 02 03 00 05 33",
    /*3*/ "boodschappen zoe / 33 02 03",  // no kind, yet numbers laying out would read
    /*4*/ "zomaar een regel",             // no kind, no numbers
    /*5*/ "17.feb.24 (GEZAG van caf\u00e9) / 33 10 11",
    /*6*/ "18.feb.24 *(Huis) / 00 00 00 00 00",  // a card name as remark, no cards
};

QList<qsizetype> Found(const QString& typed) {
    ListLines lines(kLines);
    return matchingPlaces(parseQuery(typed), lines);
}

TEST(LineSearch, MatchesByCardOrByRemark) {
    const QList<qsizetype> all = {0, 1, 2, 3, 4, 5, 6};
    const struct {
        const char* typed;
        QList<qsizetype> found;
    } cases[] = {
        // Card numbers: among the numbers only, never in the remark ("12" stands in line 0's).
        {"33", {2, 3, 5}},
        {"05", {0, 1, 2}},
        {"5", {0, 1, 2}},
        {"12", {1}},
        {"72", {0}},
        {" 1 ", {0, 2}},
        {"9", {}},  // card 9 is nowhere; "9-Kaart" does not count
        // Whole numbers that are no card: text, found in no remark here.
        {"73", {}},
        {"0", {}},
        {"00", {}},
        {"033", {}},
        // A name that is also a word: the lines with the card and the remarks with the word.
        {"huis", {0, 1, 2, 6}},
        {"Gezag", {2, 3, 5}},
        {"gezag", {2, 3, 5}},
        {"33) Gezag", {2, 3, 5}},
        {"33) GEZAG", {2, 3, 5}},
        {"Begin", {0, 2}},
        // Partial names: the card already, so typing on only ever narrows.
        {"geza", {2, 3, 5}},
        {"33) Gez", {2, 3, 5}},
        {"hu", {0, 1, 2, 6}},
        // Other text: the remark at the start of a word, case and accents ignored, never the
        // date or the numbers.
        {"zoe", {0, 3}},
        {"ZO\u00cb", {0, 3}},
        {"Zo\u0065\u0308", {0, 3}},  // an e with a combining diaeresis
        {"cafe", {5}},
        {"CAF\u00c9", {5}},
        {"gezag van", {5}},
        {"vraag", {1}},  // behind "("
        {"vrag", {0}},
        {"12 vr", {0}},
        {"(vraag) over", {1}},  // text that begins with no letter is found anywhere
        {"kaart", {2}},  // behind "-"
        {"ezag", {}},    // inside a word
        {"raag", {}},
        {"e", {0, 4}},  // "en", "een"; no card name begins with it in these lines' cards
        {"feb", {}},
        {"/", {}},
        {"regel", {4}},
        // Nothing typed: every line.
        {"", all},
        {"   ", all},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Found(QString::fromUtf8(c.typed)), c.found) << "typed: '" << c.typed << "'";
    }
}

// How a typed text is read, and what the find bar then says.
TEST(LineSearch, ReadsTheTypedTextAndSaysWhatItFound) {
    using K = LineQuery::Kind;
    const struct {
        const char* typed;
        K kind;
        QList<int> cards;
        bool notACard;
    } cases[] = {
        {"33", K::Card, {33}, false},
        {"05", K::Card, {5}, false},
        {"geld", K::Both, {15}, false},
        {"GELD", K::Both, {15}, false},
        {"Verplaats", K::Both, {27}, false},
        {"Verplaatsing", K::Both, {27}, false},
        {"33) Gez", K::Both, {33}, false},
        {"ge", K::Both, {2, 8, 15, 33, 35, 37, 46}, false},
        {"zoe", K::Text, {}, false},
        {"geldzaken", K::Text, {}, false},
        {"73", K::Text, {}, true},
        {"0", K::Text, {}, true},
        {"100", K::Text, {}, true},
        {"\u0308", K::None, {}, false},  // an accent alone
        {"", K::None, {}, false},
    };
    for (const auto& c : cases) {
        const LineQuery q = parseQuery(QString::fromUtf8(c.typed));
        EXPECT_EQ(q.kind, c.kind) << c.typed;
        EXPECT_EQ(q.cards, c.cards) << c.typed;
        EXPECT_EQ(q.notACard, c.notACard) << c.typed;
    }

    const ListLines lines(kLines);
    auto said = [&](const char* typed, bool kinds = true) {
        const LineQuery q = parseQuery(QString::fromUtf8(typed));
        return foundText(q, findLines(q, lines), kinds);
    };
    EXPECT_EQ(said("33"), "Kaart 33) Gezag: 3 leggingen");
    EXPECT_EQ(said("9"), "Niets gevonden: kaart 09) Werkzaamheden staat in geen van deze leggingen");
    EXPECT_EQ(said("73"), "Niets gevonden: 73 is geen kaartnummer (1 t/m 72)");
    EXPECT_EQ(said("0"), "Niets gevonden: 0 is geen kaartnummer (1 t/m 72)");
    EXPECT_EQ(said("huis"), "Met kaart 05) Huis: 3 leggingen; in de opmerking: 1 legging");
    EXPECT_EQ(said("zoe"), "In de opmerking: 2 leggingen");
    EXPECT_EQ(said("xyz"),
              "Niets gevonden: geen kaart en geen woord in een opmerking begint met \u201exyz\u201d");
    EXPECT_EQ(said("33", false), "Niets gevonden: geen soort legging aangevinkt");

    // The parts of a search for both, one at a time.
    LineQuery q = parseQuery(u"huis");
    q.byRemark = false;
    SearchHits hits = findLines(q, lines);
    EXPECT_EQ(hits.places, (QList<qsizetype>{0, 1, 2}));
    EXPECT_EQ(hits.byCard, 3);
    EXPECT_EQ(hits.byRemark, 1);  // still counted
    q.byRemark = true;
    q.byCard = false;
    EXPECT_EQ(findLines(q, lines).places, (QList<qsizetype>{6}));
    EXPECT_FALSE(lineMatches(q, kLines[0]));
    EXPECT_TRUE(lineMatches(q, kLines[6]));
}

TEST(LineSearch, RemarkOfEveryShape) {
    const struct {
        const char* line;
        const char* remark;
    } cases[] = {
        {"14.feb.24 (mijn vraag) / 01 05 72", "mijn vraag"},
        {"14.feb.24 *(mijn (vraag)) / 05 12 40 17 52", "mijn (vraag)"},
        {"14.feb.24 *(a (b) / 05 12 40 17 52", "a (b"},  // the last ")" before the numbers
        {"14.feb.24 #(...) / 00 04 00 01 02 03 00 05 00", "..."},
        {"14.feb.24 (open / 01 05 72", "open "},
        {"abc (x) / 01 02 03", "x"},
        {"hand geschreven / 01 02 03", "hand geschreven "},
        {"zonder nummers", "zonder nummers"},
        {"abc / 01 (x)", "abc "},  // a mark only behind the "/"
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(lineRemark(QString::fromUtf8(c.line)).toString(), QString::fromUtf8(c.remark))
            << c.line;
    }
}

// The cards of a line are the numbers laying it out reads, cards 1..72 only.
TEST(LineSearch, CardsAreTheNumbersLayingOutReads) {
    const struct {
        const char* line;
        std::vector<int> cards;
    } cases[] = {
        {"14.feb.24 (a) / 01 05 72", {1, 5, 72}},
        {"14.feb.24 *(a) / 05 12 40 17 52", {5, 12, 40, 17, 52}},
        {"14.feb.24 #(a) / 00 04 00 01 02 03 00 05 00", {4, 1, 2, 3, 5}},
        {"abc / 33 02 03", {33, 2, 3}},
        {"x / 00 73 05", {5}},
        {"x / 1a 02  3", {2, 3}},
        {"14.feb.24 (a) / 01 05 72 ", {}},  // a tail of no kind's length
        {"/ 01 02 03", {}},
        {"abc", {}},
    };
    // The cards read once for a search find, card by card, the lines each line's numbers hold.
    QStringList texts;
    for (const auto& c : cases) texts << QString::fromUtf8(c.line);
    const ListLines lines(texts);
    const LineCards table(lines);
    for (int card = 0; card <= 73; ++card) {
        QList<qsizetype> expected;
        for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
            if (std::count(cases[i].cards.begin(), cases[i].cards.end(), card)) expected << i;
        }
        EXPECT_EQ(table.placesHolding({card}), expected) << card;
    }
    EXPECT_EQ(table.placesHolding({4, 33}), (QList<qsizetype>{2, 3}));
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        std::array<int, 9> cards;
        const int n = lineCards(line, cards);
        EXPECT_EQ(std::vector<int>(cards.begin(), cards.begin() + n), c.cards) << c.line;
        // The same fields as readTail gives laying out.
        const SavedTail tail = readTail(line);
        std::vector<int> read;
        for (const QString& f : tail.fields) {
            const std::optional<int> v = fieldNumber(f);
            if (v && *v >= 1 && *v <= 72) read.push_back(*v);
        }
        EXPECT_EQ(read, c.cards) << c.line;
    }
}

// The remarks folded once find the same lines as folding each remark on every search, also on a
// list narrowed by kind and where a match would run from one remark into the next.
TEST(LineSearch, FoldedRemarksFindWhatEachRemarkFinds) {
    QStringList texts = kLines;
    texts << "19.feb.24 (lange opmerking die eindigt op ab) / 01 02 03"
          << "20.feb.24 *(cd en meer tekst dan zestien tekens) / 05 12 40 17 52"
          << "21.feb.24 (\u0130stanbul \u01d6 \u2126hm \u65e5\u672c \U0001F600) / 01 02 03"
          << "22.feb.24 #() / 00 04 00 01 02 03 00 05 33"
          << "hand geschreven, eindigt op xyz"
          << "23.feb.24 (bezoek zoemer) / 01 02 03";
    const ListLines lines(texts);
    const struct {
        const char* typed;
        QList<qsizetype> found;  // in the whole list
    } cases[] = {
        {"zoe", {0, 3, 12}},  // "zoemer", not "bezoek" before it in the same remark
        {"abcd", {}},  // "ab" ends one remark, "cd" begins the next
        {"bc", {}},
        {"ab", {7}},
        {"cd en", {8}},
        {"istanbul", {9}},
        {"\u00fc", {9}},  // "ǖ" folds to a u; the u inside "Huis" is no word start
        {"\u03c9hm", {9}},
        {"\u65e5\u672c", {9}},
        {"\U0001F600", {9}},  // no letter: found anywhere
        {"xyz", {11}},  // the last characters of the list
        {"op", {7, 11}},
        {"e", {0, 4, 7, 8, 11}},
        {"\u00e9", {0, 4, 7, 8, 11}},
        {"gezag van caf", {5}},
        {"oek", {}},
        {"zz", {}},
    };
    const QList<qsizetype> narrowed = {1, 2, 7, 8, 9, 11, 12};
    const ListLines part = lines.only(narrowed);
    const FoldedRemarks all(lines), some(part);
    for (const auto& c : cases) {
        // The remark part alone, whether or not the text also begins a card's name.
        LineQuery q;
        q.kind = LineQuery::Kind::Text;
        q.text = foldForSearch(QString::fromUtf8(c.typed));
        EXPECT_EQ(all.placesHolding(q.text), c.found) << "typed: '" << c.typed << "'";
        EXPECT_EQ(all.placesHolding(q.text), matchingPlaces(q, lines)) << c.typed;
        EXPECT_EQ(some.placesHolding(q.text), matchingPlaces(q, part)) << c.typed;
    }
}

}  // namespace
