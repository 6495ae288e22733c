/*
 * Counts how often each card occurs in a list of saved readings, ranks the cards and puts the
 * result into Dutch text. countCards goes through the lines once and fills a CardStats; the
 * ranking functions and statsText work from that result alone and do not read the lines again.
 * StatsScope only affects the wording: it tells which selection was counted, but filters nothing
 * here, so the lines must be selected before they are counted.
 */
#include "core/journal/cardstats.h"

#include <algorithm>

#include "core/deck/deck.h"
#include "core/journal/linedates.h"
#include "core/journal/linesearch.h"
#include "core/journal/savedline.h"
#include "core/spreads/spreadrules.h"

// Key 0 stands for a line without a date and is turned into an empty result.
std::optional<QDate> savedLineDate(QStringView line) {
    const int key = lineDateKey(line);
    if (key == 0) return std::nullopt;
    return dateOfKey(key);
}

QString readingsCount(int n) {
    return n == 1 ? QStringLiteral("1 legging") : QStringLiteral("%1 leggingen").arg(n);
}

CardStats countCards(const ListLines& lines) {
    CardStats s;
    const LineDateReader dates;
    // Starts from the full number and takes off one for each blank line: five lines with one blank
    // count as four readings.
    s.lines = int(lines.size());
    // Reused for each line; only the first n entries belong to the current one.
    std::array<int, 9> cards;
    int first = 0, last = 0;  // date keys, 0 for none
    // A journal of years: every line is counted while it is still in the cache.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        if (line.trimmed().isEmpty()) {  // an empty line is no reading
            --s.lines;
            continue;
        }
        const LineShape shape = lineShapeAt(lines, i);
        switch (shape.kind) {
            case LineKind::Three:
                ++s.three;
                break;
            case LineKind::Five:
                ++s.five;
                break;
            case LineKind::Nine:
                ++s.nine;
                break;
            case LineKind::None:
                // A line of no known kind still counts as a reading, and the cards found in it are
                // counted too.
                ++s.noKind;
                break;
        }
        const int n = lineCards(line, shape.slash, cards);
        for (int k = 0; k < n; ++k) ++s.count[cards[k]];
        if (const int key = dates.key(line)) {
            // first needs its own test for 0, because 0 is lower than any real key and would
            // otherwise stay the minimum. For last, the maximum replaces 0 by itself.
            if (first == 0 || key < first) first = key;
            last = std::max(last, key);
        }
    }
    s.first = dateOfKey(first);
    s.last = dateOfKey(last);
    return s;
}

// Cards that never came up are left out. The rest are gathered by number and sorted stably, so
// equal counts stay in card order: cards 1, 3 and 8 with counts 2, 5 and 5 give 3, 8, 1.
QList<int> mostFrequent(const CardStats& stats, int n) {
    QList<int> cards;
    for (int c = 1; c <= kCardCount; ++c) {
        if (stats.count[c] > 0) cards << c;
    }
    std::stable_sort(cards.begin(), cards.end(),
                     [&](int a, int b) { return stats.count[a] > stats.count[b]; });
    if (cards.size() > n) cards.resize(n);
    return cards;
}

QList<int> mostFrequentWithTies(const CardStats& stats, int n) {
    // Asks for the whole ranking, as a list already cut at n would hide the ties after it.
    QList<int> cards = mostFrequent(stats, kCardCount);
    // Also keeps cards[n - 1] within the list; an n of 0 or less gives all counted cards.
    if (cards.size() <= n || n <= 0) return cards;
    const int last = stats.count[cards[n - 1]];
    // Goes on past n while the count equals that of the nth card: with n = 2 and counts 5, 4, 4, 3
    // three cards are kept.
    qsizetype keep = n;
    while (keep < cards.size() && stats.count[cards[keep]] == last) ++keep;
    cards.resize(keep);
    return cards;
}

// One more than the number of cards with a higher count, so equal cards share a rank and the next
// rank is skipped: counts 5, 4, 4, 3 rank 1, 2, 2, 4.
int cardRank(const CardStats& stats, int card) {
    int higher = 0;
    for (int c = 1; c <= kCardCount; ++c) higher += stats.count[c] > stats.count[card];
    return higher + 1;
}

// Cards with count 0 share a rank with each other as well.
bool rankShared(const CardStats& stats, int card) {
    for (int c = 1; c <= kCardCount; ++c) {
        if (c != card && stats.count[c] == stats.count[card]) return true;
    }
    return false;
}

namespace {

QString kindsText(const StatsScope& scope) {
    QStringList kinds;
    if (scope.three) kinds << QStringLiteral("3-Legging");
    if (scope.five) kinds << QStringLiteral("5-Legging");
    if (scope.nine) kinds << QStringLiteral("9-Legging");
    if (kinds.size() == 3) return QStringLiteral("soorten: alle");
    if (kinds.isEmpty()) return QStringLiteral("soorten: geen aangevinkt");
    if (kinds.size() == 1) return QStringLiteral("soort: ") + kinds[0];
    // Exactly two kinds are left at this point, so both indexes exist.
    return QStringLiteral("soorten: %1 en %2").arg(kinds[0], kinds[1]);
}

}  // namespace

QString scopeText(const CardStats& stats, const StatsScope& scope) {
    QString t;
    // A negative total means that the size of the list is not given, so only the counted readings
    // are named.
    if (scope.total < 0) {
        t = QStringLiteral("Telt ") + readingsCount(stats.lines);
    } else if (scope.total == stats.lines) {
        t = stats.lines == 1 ? QStringLiteral("Telt de enige legging in de lijst")
                             : QStringLiteral("Telt alle %1 leggingen in de lijst").arg(stats.lines);
    } else {
        // With 12 counted of 40: "Telt 12 van de 40 leggingen in de lijst".
        t = QStringLiteral("Telt %1 van de %2 in de lijst").arg(stats.lines).arg(readingsCount(int(scope.total)));
    }
    t += QStringLiteral("; ") + kindsText(scope);
    // A search of spaces only is reported as no search.
    const QString search = scope.search.trimmed();
    t += search.isEmpty() ? QStringLiteral("; geen zoekopdracht")
                          : QStringLiteral("; zoeken: \u201e%1\u201d").arg(search);
    return t;
}

// statsPrintOf splits text of this form again: it skips the first line and looks for a line
// starting with "Alle kaarten". Changes to the title line or that heading must be made in both
// places.
QString statsText(const CardStats& s, const StatsScope& scope) {
    // The same line ends as the copied list: a terminal or an editor shows them as lines.
    const QLatin1String end("\r\n");
    QString t = QStringLiteral("Kaartstatistiek") + end;
    t += scopeText(s, scope) + end;
    t += QStringLiteral(
             "Leggingen: %1 (3-Legging: %2, 5-Legging: %3, 9-Legging: %4, zonder soort: %5)")
             .arg(s.lines)
             .arg(s.three)
             .arg(s.five)
             .arg(s.nine)
             .arg(s.noKind) +
         end;
    // Both dates come from the same dated lines, so when first is valid, last is too.
    if (s.first.isValid()) {
        t += QStringLiteral("Periode: %1 t/m %2").arg(copyDate(s.first), copyDate(s.last)) + end;
    } else {
        t += QStringLiteral("Periode: geen datum") + end;
    }
    t += QStringLiteral("Meest getrokken:") + end;
    for (int c : mostFrequentWithTies(s)) {
        // The number is the card's rank, not a row count, so tied cards show the same number and
        // are marked "(gedeeld)".
        t += QStringLiteral("%1. %2: %3x").arg(cardRank(s, c)).arg(CardNames[c]).arg(s.count[c]);
        if (rankShared(s, c)) t += QStringLiteral(" (gedeeld)");
        t += end;
    }
    t += QStringLiteral("Alle kaarten:") + end;
    // Unlike the list above, this one keeps card order and includes the cards with count 0.
    for (int c = 1; c <= kCardCount; ++c) {
        t += QStringLiteral("%1: %2").arg(CardNames[c]).arg(s.count[c]) + end;
    }
    return t;
}
