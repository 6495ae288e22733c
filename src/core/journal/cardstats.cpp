#include "core/journal/cardstats.h"

#include <QLocale>
#include <algorithm>
#include <limits>

#include "core/deck/deck.h"
#include "core/journal/charscan.h"
#include "core/journal/linesearch.h"
#include "core/journal/savedline.h"
#include "core/spreads/spreadrules.h"

namespace {

// Month abbreviations a journal may hold: the program writes the locale's, so a file can
// come from a Dutch, an English or the user's own system.
struct MonthNames {
    std::array<QString, 12> nl, en, own;
    // The same, for names of three ASCII characters: each as one number (its characters in
    // 16-bit places), compared without building a string.
    std::array<quint64, 36> ascii{};
    std::array<int, 36> asciiMonth{};
    int asciiCount = 0;
    MonthNames() {
        const QLocale dutch(QLocale::Dutch), english(QLocale::English);
        for (int m = 1; m <= 12; ++m) {
            nl[m - 1] = foldForSearch(monthAbbreviation(m, dutch));
            en[m - 1] = foldForSearch(monthAbbreviation(m, english));
            own[m - 1] = foldForSearch(monthAbbreviation(m, QLocale()));
        }
        for (const auto* names : {&nl, &en, &own}) {
            for (int m = 0; m < 12; ++m) {
                const QString& n = (*names)[m];
                if (n.size() != 3 || n[0].unicode() >= 0x80 || n[1].unicode() >= 0x80 ||
                    n[2].unicode() >= 0x80)
                    continue;
                ascii[asciiCount] = packed(n[0].unicode(), n[1].unicode(), n[2].unicode());
                asciiMonth[asciiCount++] = m + 1;
            }
        }
    }
    static quint64 packed(char16_t a, char16_t b, char16_t c) {
        return quint64(a) | quint64(b) << 16 | quint64(c) << 32;
    }
    int month(QStringView three) const {
        const char16_t a = three[0].unicode(), b = three[1].unicode(), c = three[2].unicode();
        if ((a | b | c) < 0x80) {
            auto lower = [](char16_t x) { return x >= u'A' && x <= u'Z' ? char16_t(x | 0x20) : x; };
            const quint64 key = packed(lower(a), lower(b), lower(c));
            for (int k = 0; k < asciiCount; ++k) {
                if (ascii[k] == key) return asciiMonth[k];
            }
        }
        const QString f = foldForSearch(three);
        for (const auto* names : {&nl, &en, &own}) {
            for (int m = 0; m < 12; ++m) {
                if ((*names)[m] == f) return m + 1;
            }
        }
        return 0;
    }
};

// The date's parts as one number (yyyymmdd), or -1; not checked for a day beyond its month.
int dateKey(QStringView line, const MonthNames& months) {
    if (line.size() < 9) return -1;
    const char16_t* c = reinterpret_cast<const char16_t*>(line.utf16());
    if (c[2] != u'.' || c[6] != u'.') return -1;
    // Digits as their values; anything else becomes a large number.
    const unsigned d0 = unsigned(c[0]) - u'0', d1 = unsigned(c[1]) - u'0';
    const unsigned y0 = unsigned(c[7]) - u'0', y1 = unsigned(c[8]) - u'0';
    if ((d0 > 9) | (d1 > 9) | (y0 > 9) | (y1 > 9)) return -1;
    const int day = int(d0 * 10 + d1), yy = int(y0 * 10 + y1);
    if (day < 1) return -1;
    const int month = months.month(line.sliced(3, 3));
    if (month == 0) return -1;
    // Two-digit years: the program has been in use since long before 2000.
    return (yy >= 80 ? 1900 + yy : 2000 + yy) * 10000 + month * 100 + day;
}

QDate keyDate(int key) { return QDate(key / 10000, key / 100 % 100, key % 100); }

std::optional<QDate> dateWith(QStringView line, const MonthNames& months) {
    const int key = dateKey(line, months);
    if (key < 0 || !keyDate(key).isValid()) return std::nullopt;
    return keyDate(key);
}

// The month names of the user's locale as it is now, made again only when it changed: making
// them asks the locales for every name, which costs as much as counting thousands of lines.
const MonthNames& currentMonthNames() {
    thread_local QLocale madeFor;
    thread_local std::optional<MonthNames> names;
    const QLocale now;
    if (!names || now != madeFor) {
        names.emplace();
        madeFor = now;
    }
    return *names;
}

}  // namespace

std::optional<QDate> savedLineDate(QStringView line) {
    return dateWith(line, MonthNames());
}

CardStats countCards(const ListLines& lines) {
    CardStats s;
    const MonthNames& months = currentMonthNames();
    s.lines = int(lines.size());
    std::array<int, 9> cards;
    int first = std::numeric_limits<int>::max(), last = -1;
    // A journal of years: every line is counted while it is still in the cache.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines.at(i);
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
                ++s.noKind;
                break;
        }
        const int n = lineCards(line, shape.slash, cards);
        for (int k = 0; k < n; ++k) ++s.count[cards[k]];
        // A date is checked (31 February is none) only when it would widen the period.
        const int key = dateKey(line, months);
        if (key >= 0 && (key < first || key > last) && keyDate(key).isValid()) {
            first = std::min(first, key);
            last = std::max(last, key);
        }
    }
    if (last >= 0) {
        s.first = keyDate(first);
        s.last = keyDate(last);
    }
    return s;
}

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
    QList<int> cards = mostFrequent(stats, kCardCount);
    if (cards.size() <= n || n <= 0) return cards;
    const int last = stats.count[cards[n - 1]];
    qsizetype keep = n;
    while (keep < cards.size() && stats.count[cards[keep]] == last) ++keep;
    cards.resize(keep);
    return cards;
}

int cardRank(const CardStats& stats, int card) {
    int higher = 0;
    for (int c = 1; c <= kCardCount; ++c) higher += stats.count[c] > stats.count[card];
    return higher + 1;
}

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
    return QStringLiteral("soorten: %1 en %2").arg(kinds[0], kinds[1]);
}

}  // namespace

QString scopeText(const CardStats& stats, const StatsScope& scope) {
    QString t;
    if (scope.total < 0) {
        t = QStringLiteral("Telt %1 leggingen").arg(stats.lines);
    } else if (scope.total == stats.lines) {
        t = QStringLiteral("Telt alle %1 leggingen in de lijst").arg(stats.lines);
    } else {
        t = QStringLiteral("Telt %1 van de %2 leggingen in de lijst").arg(stats.lines).arg(scope.total);
    }
    t += QStringLiteral("; ") + kindsText(scope);
    const QString search = scope.search.trimmed();
    t += search.isEmpty() ? QStringLiteral("; geen zoekopdracht")
                          : QStringLiteral("; zoeken: \u201e%1\u201d").arg(search);
    return t;
}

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
    if (s.first.isValid()) {
        t += QStringLiteral("Periode: %1 t/m %2").arg(copyDate(s.first), copyDate(s.last)) + end;
    } else {
        t += QStringLiteral("Periode: geen datum") + end;
    }
    t += QStringLiteral("Meest getrokken:") + end;
    for (int c : mostFrequentWithTies(s)) {
        t += QStringLiteral("%1. %2: %3x").arg(cardRank(s, c)).arg(CardNames[c]).arg(s.count[c]);
        if (rankShared(s, c)) t += QStringLiteral(" (gedeeld)");
        t += end;
    }
    t += QStringLiteral("Alle kaarten:") + end;
    for (int c = 1; c <= kCardCount; ++c) {
        t += QStringLiteral("%1: %2").arg(CardNames[c]).arg(s.count[c]) + end;
    }
    return t;
}
