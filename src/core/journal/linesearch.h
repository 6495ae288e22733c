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
        Card,  // lines holding card among their numbers
        Text,  // lines whose remark holds text (folded)
        Date,  // lines dated from dateFrom to dateTo (date keys, yyyymmdd)
    };
    Kind kind = Kind::None;
    int card = 0;
    QString text;
    int dateFrom = 0, dateTo = 0;
};

// A whole number 1..72 of one or two digits ("33", "05", "5"), or a card's name or label in any
// case ("Gezag", "gezag", "33) Gezag"), asks for that card; any other text for itself in the
// remarks. A day, month or year as the journal shows it ("14.feb.24", "mrt.24", "2024") asks for
// the lines of that date. Spaces around the text do not count; an empty text asks for nothing.
LineQuery ParseQuery(QStringView typed);

// The text with case and accents taken off, for comparing ("Zoë" -> "zoe").
QString FoldForSearch(QStringView text);

// The card numbers 1..72 of a line, as laying it out reads them (the 3, 5 or 9 fields behind its
// first "/"); "00", fields that are no number and numbers above 72 are left out. Returns how
// many were written to cards.
int LineCards(QStringView line, std::array<int, 9>& cards);
// The same, the place of the line's first "/" known (-1 for none).
int LineCards(QStringView line, qsizetype slash, std::array<int, 9>& cards);

// The remark of a line: for a line of a kind, the text between the "(" of its kind mark and
// the last ")" before its numbers; for a line of no kind (written by hand), all of its text
// before the first "/".
QStringView LineRemark(QStringView line);

bool LineMatches(const LineQuery& query, QStringView line);

// The places of the lines that match, ascending.
QList<qsizetype> MatchingPlaces(const LineQuery& query, const ListLines& lines);

// The remarks of a list folded once, when a search for remark text begins: each keystroke then
// scans one folded text instead of folding every remark of the journal again.
class FoldedRemarks {
public:
    explicit FoldedRemarks(const ListLines& lines);
    // The places of the lines whose remark holds folded (as FoldForSearch gives it), ascending:
    // what MatchingPlaces finds for a query of that text.
    QList<qsizetype> PlacesHolding(QStringView folded) const;

private:
    std::string text_;       // the folded remarks one after another, each character in UTF-8
    QList<qsizetype> ends_;  // where the remark of each line ends in text_
};
