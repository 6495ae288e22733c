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

CardStats CountCards(const ListLines& lines);

// The date a line begins with ("14.feb.24"): day, month abbreviation (Dutch, English or the
// user's locale, any case) and two-digit year, read as 1980..2079.
std::optional<QDate> SavedLineDate(QStringView line);

// Up to n cards that came up, most often first; equal counts by card number.
QList<int> MostFrequent(const CardStats& stats, int n = 10);

// The figures as text for the clipboard, lines broken by a lone CR like the program's other
// copy texts.
QString StatsText(const CardStats& stats);
