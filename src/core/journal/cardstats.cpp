#include "core/journal/cardstats.h"

#include <QLocale>
#include <algorithm>
#include <limits>

#include "core/deck/deck.h"
#include "core/journal/savedline.h"
#include "core/spreads/spreadrules.h"
#include "core/journal/linesearch.h"

namespace {

// Month abbreviations a journal may hold: the program writes the locale's, so a file can
// come from a Dutch, an English or the user's own system.
struct MonthNames {
    std::array<QString, 12> nl, en, own;
    // The same, for names of three ASCII letters: compared without building a string.
    std::array<std::array<char16_t, 3>, 36> ascii{};
    std::array<int, 36> asciiMonth{};
    int asciiCount = 0;
    MonthNames() {
        const QLocale dutch(QLocale::Dutch), english(QLocale::English);
        for (int m = 1; m <= 12; ++m) {
            nl[m - 1] = FoldForSearch(MonthAbbreviation(m, dutch));
            en[m - 1] = FoldForSearch(MonthAbbreviation(m, english));
            own[m - 1] = FoldForSearch(MonthAbbreviation(m, QLocale()));
        }
        for (const auto* names : {&nl, &en, &own}) {
            for (int m = 0; m < 12; ++m) {
                const QString& n = (*names)[m];
                if (n.size() != 3 || n[0].unicode() >= 0x80 || n[1].unicode() >= 0x80 ||
                    n[2].unicode() >= 0x80)
                    continue;
                ascii[asciiCount] = {n[0].unicode(), n[1].unicode(), n[2].unicode()};
                asciiMonth[asciiCount++] = m + 1;
            }
        }
    }
    int month(QStringView three) const {
        std::array<char16_t, 3> lower{};
        bool plain = true;
        for (int i = 0; i < 3; ++i) {
            const char16_t c = three[i].unicode();
            plain = plain && c < 0x80;
            lower[i] = c >= u'A' && c <= u'Z' ? char16_t(c | 0x20) : c;
        }
        if (plain) {
            for (int k = 0; k < asciiCount; ++k) {
                if (ascii[k] == lower) return asciiMonth[k];
            }
        }
        const QString f = FoldForSearch(three);
        for (const auto* names : {&nl, &en, &own}) {
            for (int m = 0; m < 12; ++m) {
                if ((*names)[m] == f) return m + 1;
            }
        }
        return 0;
    }
};

int TwoDigits(QStringView s) {
    if (s.size() != 2 || s[0] < u'0' || s[0] > u'9' || s[1] < u'0' || s[1] > u'9') return -1;
    return (s[0].unicode() - u'0') * 10 + (s[1].unicode() - u'0');
}

// The date's parts as one number (yyyymmdd), or -1; not checked for a day beyond its month.
int DateKey(QStringView line, const MonthNames& months) {
    if (line.size() < 9 || line[2] != u'.' || line[6] != u'.') return -1;
    const int day = TwoDigits(line.sliced(0, 2));
    const int yy = TwoDigits(line.sliced(7, 2));
    if (day < 1 || yy < 0) return -1;
    const int month = months.month(line.sliced(3, 3));
    if (month == 0) return -1;
    // Two-digit years: the program has been in use since long before 2000.
    return (yy >= 80 ? 1900 + yy : 2000 + yy) * 10000 + month * 100 + day;
}

QDate KeyDate(int key) { return QDate(key / 10000, key / 100 % 100, key % 100); }

std::optional<QDate> DateWith(QStringView line, const MonthNames& months) {
    const int key = DateKey(line, months);
    if (key < 0 || !KeyDate(key).isValid()) return std::nullopt;
    return KeyDate(key);
}

}  // namespace

std::optional<QDate> SavedLineDate(QStringView line) {
    return DateWith(line, MonthNames());
}

CardStats CountCards(const ListLines& lines) {
    CardStats s;
    const MonthNames months;
    const QList<LineKind> kinds = FilterKinds(lines);
    s.lines = int(lines.size());
    std::array<int, 9> cards;
    int first = std::numeric_limits<int>::max(), last = -1;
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
        for (int k = 0; k < n; ++k) ++s.count[cards[k]];
        // A date is checked (31 February is none) only when it would widen the period.
        const int key = DateKey(line, months);
        if (key >= 0 && (key < first || key > last) && KeyDate(key).isValid()) {
            first = std::min(first, key);
            last = std::max(last, key);
        }
    }
    if (last >= 0) {
        s.first = KeyDate(first);
        s.last = KeyDate(last);
    }
    return s;
}

QList<int> MostFrequent(const CardStats& stats, int n) {
    QList<int> cards;
    for (int c = 1; c <= kCardCount; ++c) {
        if (stats.count[c] > 0) cards << c;
    }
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
    for (int c = 1; c <= kCardCount; ++c) {
        t += QStringLiteral("%1: %2").arg(CardNames[c]).arg(s.count[c]) + cr;
    }
    return t;
}
