/*
 * Tallies the lines of a saved list by kind, card and date, and turns the totals into a Dutch text
 * report. CountCards goes through the lines once and gathers everything in a CardStats;
 * MostFrequent and StatsText work from that result alone and never see the lines. A date is read
 * from fixed positions at the start of a line, its month matched against Dutch, English and system
 * names.
 */
#include "savedlist/cardstats.h"

#include <QLocale>
#include <algorithm>

#include "deck/deck.h"
#include "savedlist/linesearch.h"
#include "savedlist/savedline.h"
#include "spreads/spreadrules.h"

namespace {

// Month abbreviations a journal may hold: the program writes the locale's, so a file can
// come from a Dutch, an English or the user's own system.
struct MonthNames {
    std::array<QString, 12> nl, en, own;
    MonthNames() {
        const QLocale dutch(QLocale::Dutch), english(QLocale::English);
        for (int m = 1; m <= 12; ++m) {
            nl[m - 1] = FoldForSearch(MonthAbbreviation(m, dutch));
            en[m - 1] = FoldForSearch(MonthAbbreviation(m, english));
            own[m - 1] = FoldForSearch(MonthAbbreviation(m, QLocale()));
        }
    }
    // Both sides are folded the same way before they are compared. Returns 1 to 12, or 0 when no
    // list has the name.
    int month(QStringView three) const {
        const QString f = FoldForSearch(three);
        for (const auto* names : {&nl, &en, &own}) {
            for (int m = 0; m < 12; ++m) {
                if ((*names)[m] == f) return m + 1;
            }
        }
        return 0;
    }
};

// Only the digits 0 to 9 count; anything else gives -1, which no real value can be.
int TwoDigits(QStringView s) {
    if (s.size() != 2 || s[0] < u'0' || s[0] > u'9' || s[1] < u'0' || s[1] > u'9') return -1;
    return (s[0].unicode() - u'0') * 10 + (s[1].unicode() - u'0');
}

// The layout is dd.mmm.yy, and text after the ninth character is ignored. Year 80 becomes 1980, 79
// becomes 2079.
std::optional<QDate> DateWith(QStringView line, const MonthNames& months) {
    // The length test comes first: it keeps the indexing and slices below within the line.
    if (line.size() < 9 || line[2] != u'.' || line[6] != u'.') return std::nullopt;
    const int day = TwoDigits(line.sliced(0, 2));
    const int yy = TwoDigits(line.sliced(7, 2));
    const int month = months.month(line.sliced(3, 3));
    if (day < 0 || yy < 0 || month == 0) return std::nullopt;
    // Two-digit years: the program has been in use since long before 2000.
    const QDate date(yy >= 80 ? 1900 + yy : 2000 + yy, month, day);
    // Day 31 in a 30-day month passes the checks above and is stopped here.
    if (!date.isValid()) return std::nullopt;
    return date;
}

}  // namespace

std::optional<QDate> SavedLineDate(QStringView line) {
    return DateWith(line, MonthNames());
}

CardStats CountCards(const ListLines& lines) {
    CardStats s;
    // Built once for the whole loop; SavedLineDate builds the names anew at each call.
    const MonthNames months;
    const QList<LineKind> kinds = FilterKinds(lines);
    s.lines = int(lines.size());
    std::array<int, 9> cards;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
        switch (kinds[i]) {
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
                ++s.noKind;
                break;
        }
        const int n = LineCards(line, cards);
        // Only the first n entries belong to this line; the rest of the array is left over or
        // unset.
        for (int k = 0; k < n; ++k) ++s.count[cards[k]];
        // A line without a readable date still counts for its kind and cards.
        if (const std::optional<QDate> d = DateWith(line, months)) {
            if (s.first.isNull() || *d < s.first) s.first = *d;
            if (s.last.isNull() || *d > s.last) s.last = *d;
        }
    }
    return s;
}

QList<int> MostFrequent(const CardStats& stats, int n) {
    QList<int> cards;
    for (int c = 1; c <= kCardCount; ++c) {
        if (stats.count[c] > 0) cards << c;
    }
    // Stable, so equal counts stay in card order: counts 4, 7, 4 for cards 1, 2, 3 give 2, 1, 3.
    std::stable_sort(cards.begin(), cards.end(),
                     [&](int a, int b) { return stats.count[a] > stats.count[b]; });
    if (cards.size() > n) cards.resize(n);
    return cards;
}

QString StatsText(const CardStats& s) {
    const QChar cr(u'\r');
    QString t = QStringLiteral("Kaartstatistiek") + cr;
    t += QStringLiteral(
             "Leggingen: %1 (3-Legging: %2, 5-Legging: %3, 9-Legging: %4, zonder soort: %5)")
             .arg(s.lines)
             .arg(s.three)
             .arg(s.five)
             .arg(s.nine)
             .arg(s.noKind) +
         cr;
    // CountCards sets first and last together, so testing one is enough.
    if (s.first.isValid()) {
        t += QStringLiteral("Periode: %1 t/m %2").arg(CopyDate(s.first), CopyDate(s.last)) + cr;
    } else {
        t += QStringLiteral("Periode: geen datum") + cr;
    }
    t += QStringLiteral("Meest getrokken:") + cr;
    int rank = 0;
    for (int c : MostFrequent(s)) {
        t += QStringLiteral("%1. %2: %3x").arg(++rank).arg(CardNames[c]).arg(s.count[c]) + cr;
    }
    t += QStringLiteral("Alle kaarten:") + cr;
    // Unlike the ranking, this lists cards with a count of zero too.
    for (int c = 1; c <= kCardCount; ++c) {
        t += QStringLiteral("%1: %2").arg(CardNames[c]).arg(s.count[c]) + cr;
    }
    return t;
}
