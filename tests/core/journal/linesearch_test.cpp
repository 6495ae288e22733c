// What the find bar matches: card numbers and names among a line's numbers, other text in its
// remark without regard to case or accents.

#include "core/journal/linesearch.h"

#include <QStringList>

#include "core/journal/savedline.h"
#include "support/testsupport.h"

namespace {

// Lines of all three kinds and of no kind, with the traps: a number in a remark, a card name in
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
    return MatchingPlaces(ParseQuery(typed), lines);
}

TEST(LineSearch, MatchesByCardOrByRemark) {
    const QList<qsizetype> all = {0, 1, 2, 3, 4, 5, 6};
    const struct {
        const char* typed;
        QList<qsizetype> found;
    } cases[] = {
        // Numbers: among the numbers only, never in the remark ("12" stands in line 0's remark).
        {"33", {2, 3, 5}},
        {"05", {0, 1, 2}},
        {"5", {0, 1, 2}},
        {"12", {1}},
        {"72", {0}},
        {" 1 ", {0, 2}},
        // Not a card number: text in the remarks.
        {"73", {}},
        {"0", {}},
        {"00", {}},
        {"033", {}},
        {"9", {}},  // card 9 is nowhere; "9-Kaart" does not count
        // Names and labels, in any case, mean their card; a name in a remark does not count.
        {"Gezag", {2, 3, 5}},
        {"gezag", {2, 3, 5}},
        {"33) Gezag", {2, 3, 5}},
        {"33) GEZAG", {2, 3, 5}},
        {"Begin", {0, 2}},
        {"huis", {0, 1, 2}},
        // Other text: the remark, case and accents ignored, never the date or the numbers.
        {"zoe", {0, 3}},
        {"ZO\u00cb", {0, 3}},
        {"Zo\u0065\u0308", {0, 3}},  // an e with a combining diaeresis
        {"cafe", {5}},
        {"CAF\u00c9", {5}},
        {"gezag van", {5}},
        {"vraag", {1}},
        {"vrag", {0}},
        {"(vraag) over", {1}},
        {"kaart", {2}},
        {"feb", {}},
        {"/", {}},
        {"regel", {4}},
        {"geza", {5}},  // part of a name is text
        // Nothing typed: every line.
        {"", all},
        {"   ", all},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Found(QString::fromUtf8(c.typed)), c.found) << "typed: '" << c.typed << "'";
    }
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
        EXPECT_EQ(LineRemark(QString::fromUtf8(c.line)).toString(), QString::fromUtf8(c.remark))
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
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        std::array<int, 9> cards;
        const int n = LineCards(line, cards);
        EXPECT_EQ(std::vector<int>(cards.begin(), cards.begin() + n), c.cards) << c.line;
        // The same fields as ReadTail gives laying out.
        const SavedTail tail = ReadTail(line);
        std::vector<int> read;
        for (const QString& f : tail.fields) {
            const std::optional<int> v = FieldNumber(f);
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
          << "hand geschreven, eindigt op xyz";
    const ListLines lines(texts);
    const struct {
        const char* typed;
        QList<qsizetype> found;  // in the whole list
    } cases[] = {
        {"zoe", {0, 3}},
        {"abcd", {}},  // "ab" ends one remark, "cd" begins the next
        {"bc", {}},
        {"ab", {7}},
        {"cd en", {8}},
        {"istanbul", {9}},
        {"\u00fc", {6, 9}},  // "ǖ" and "Huis" hold a u once folded
        {"\u03c9hm", {9}},
        {"\u65e5\u672c", {9}},
        {"\U0001F600", {9}},
        {"xyz", {11}},  // the last characters of the list
        {"op", {7, 11}},
        {"e", {0, 1, 3, 4, 5, 7, 8, 11}},
        {"\u00e9", {0, 1, 3, 4, 5, 7, 8, 11}},
        {"gezag van caf", {5}},
        {"zz", {}},
    };
    const QList<qsizetype> narrowed = {1, 2, 7, 8, 9, 11};
    const ListLines part = lines.only(narrowed);
    const FoldedRemarks all(lines), some(part);
    for (const auto& c : cases) {
        const LineQuery q = ParseQuery(QString::fromUtf8(c.typed));
        ASSERT_EQ(q.kind, LineQuery::Kind::Text) << c.typed;
        EXPECT_EQ(all.PlacesHolding(q.text), c.found) << "typed: '" << c.typed << "'";
        EXPECT_EQ(all.PlacesHolding(q.text), MatchingPlaces(q, lines)) << c.typed;
        EXPECT_EQ(some.PlacesHolding(q.text), MatchingPlaces(q, part)) << c.typed;
    }
}

}  // namespace
