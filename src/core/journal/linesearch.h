#pragma once
// What the list window's find bar looks for in saved lines: a card among a line's numbers (typed
// as its number or its name), or a piece of text in its remark, ignoring case and accents.
// Pure functions, so that narrowing a journal of years stays a plain loop over its lines.

#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <string>

#include "core/journal/listfile.h"

struct LineQuery {
    enum class Kind {
        None,  // nothing to look for: every line matches
        Card,  // a card number: lines holding that card among their numbers
        Text,  // lines whose remark holds text at the start of a word (folded)
        Both,  // text that also begins a card's name: lines with such a card, and lines whose
               // remark holds the text
        Date,  // lines dated from dateFrom to dateTo (date keys, yyyymmdd)
    };
    Kind kind = Kind::None;
    int card = 0;       // the first card asked for, 0 for none
    QList<int> cards;   // every card asked for, ascending
    QString text;       // folded, for the remarks; empty for a card number
    QString typed;      // what was typed, spaces around it taken off
    int dateFrom = 0, dateTo = 0;  // of a date search
    bool notACard = false;  // a whole number that is no card number ("0", "73", "100")
    // Of a search for both, which parts the list shows (the find bar lets the user choose).
    bool byCard = true, byRemark = true;
};

// How a typed text is read:
// - a whole number 1..72 of one or two digits ("33", "05", "5") means that card, and only it;
// - any other text is sought in the remarks at the start of a word, ignoring case and accents
//   ("zoe" finds "Zoë" but not "Bezoek"; "12 vr" finds "12 vragen");
// - text that begins a card's name or label ("geld", "Verplaats", "33) Gez") also means those
//   cards: such a search finds both the lines with the card and the remarks with the text;
// - a day, month or year as the journal shows it ("14.feb.24", "mrt.24", "2024") means the lines
//   of that date;
// - any other whole number that is no card number is text, and the query says so (notACard).
// Spaces around the text do not count; an empty text asks for nothing.
LineQuery parseQuery(QStringView typed);

// The text with case and accents taken off, for comparing ("Zoë" -> "zoe").
QString foldForSearch(QStringView text);

// The card numbers 1..72 of a line, as laying it out reads them (the 3, 5 or 9 fields behind its
// first "/"); "00", fields that are no number and numbers above 72 are left out. Returns how
// many were written to cards.
int lineCards(QStringView line, std::array<int, 9>& cards);
// The same, the place of the line's first "/" known (-1 for none).
int lineCards(QStringView line, qsizetype slash, std::array<int, 9>& cards);

// The remark of a line: for a line of a kind, the text between the "(" of its kind mark and
// the last ")" before its numbers; for a line of no kind (written by hand), all of its text
// before the first "/".
QStringView lineRemark(QStringView line);

bool lineMatches(const LineQuery& query, QStringView line);

class FoldedRemarks;
class LineCards;

// What a search found in a list: the places of the lines it shows (ascending), and how many
// lines each part found, whether the part is shown or not.
struct SearchHits {
    QList<qsizetype> places;
    qsizetype byCard = 0;    // lines holding a card asked for
    qsizetype byRemark = 0;  // lines whose remark holds the text
};

// remarks and cards, when given, are the remarks of lines folded once and their cards read
// once (a search while typing).
SearchHits findLines(const LineQuery& query, const ListLines& lines,
                     const FoldedRemarks* remarks = nullptr, const LineCards* cards = nullptr);

// The places of the lines that match, ascending.
QList<qsizetype> matchingPlaces(const LineQuery& query, const ListLines& lines);

// One line for the find bar: what was found, or that nothing was and why ("73 is geen
// kaartnummer"). kindsShown is false when no kind of reading is ticked.
QString foundText(const LineQuery& query, const SearchHits& hits, bool kindsShown = true);

// The remarks of a list folded once, when a search for remark text begins: each keystroke then
// scans one folded text instead of folding every remark of the journal again.
class FoldedRemarks {
public:
    explicit FoldedRemarks(const ListLines& lines);
    // The places of the lines whose remark holds folded (as foldForSearch gives it) at the
    // start of a word, ascending: what matchingPlaces finds for a query of that text.
    QList<qsizetype> placesHolding(QStringView folded) const;

private:
    std::string text_;       // the folded remarks one after another, each character in UTF-8
    QList<qsizetype> ends_;  // where the remark of each line ends in text_
};

// The cards of every line of a list read once, when a search for a card begins: each keystroke
// then tests two words a line instead of reading every line's numbers again.
class LineCards {
public:
    explicit LineCards(const ListLines& lines);
    // The places of the lines holding any of the cards (1..72) among their numbers, ascending:
    // what findLines finds by card for them.
    QList<qsizetype> placesHolding(const QList<int>& cards) const;

private:
    struct Set {
        quint64 low = 0, high = 0;  // card c at bit c - 1 of low (c <= 64) or c - 65 of high
    };
    static Set setOf(const int* cards, int n);
    QList<Set> sets_;  // one per line
};
