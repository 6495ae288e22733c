#pragma once
// The figures of the card statistics: how often each card came up in a set of saved lines, how
// many readings of each kind they hold and the period they span. Pure functions.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

#include "core/journal/listfile.h"

struct CardStats {
    int lines = 0;
    // Readings by the kind the list filters by: three, five, nine cards, and lines of no kind.
    int three = 0, five = 0, nine = 0, noKind = 0;
    // How often each card 1..72 stands among the lines' numbers (a card twice in one line counts
    // twice); index 0 is unused.
    std::array<int, 73> count{};
    // The earliest and the latest date of the lines (null when no line has a readable date).
    QDate first, last;
};

// Counts every line but the empty ones: an empty line is no reading.
CardStats countCards(const ListLines& lines);

// "1 legging", "2 leggingen".
QString readingsCount(int n);

// The date a line begins with ("14.feb.24"): day, month abbreviation (Dutch, English or the
// user's locale, any case) and two-digit year, read as the latest such year up to next year.
std::optional<QDate> savedLineDate(QStringView line);

// Up to n cards that came up, most often first; equal counts by card number.
QList<int> mostFrequent(const CardStats& stats, int n = 10);
// The same, and every further card as often as the last one: a place shared at the end is never
// cut silently.
QList<int> mostFrequentWithTies(const CardStats& stats, int n = 10);
// A card's place among those that came up (1 for the most frequent; cards as often share a
// place), and whether another card shares it.
int cardRank(const CardStats& stats, int card);
bool rankShared(const CardStats& stats, int card);

// What a set of figures counts: the lines of the list the kinds and the search left.
struct StatsScope {
    qsizetype total = -1;  // lines of the whole list file; -1 when unknown
    bool three = true, five = true, nine = true;  // the kinds shown
    QString search;        // what the user typed in the find bar, "" for no search
};

// One line saying what was counted: "Telt 17 van de 250 leggingen in de lijst; soorten: alle;
// zoeken: „gezag"".
QString scopeText(const CardStats& stats, const StatsScope& scope);

// The figures as text for the clipboard, what they count first; lines end in CR LF, as the
// copied list's do.
QString statsText(const CardStats& stats, const StatsScope& scope = {});
