#include "core/journal/cardstory.h"

#include <algorithm>
#include <cmath>

#include "core/base/hugepages.h"
#include "core/deck/deck.h"
#include "core/journal/cardstats.h"
#include "core/journal/savedline.h"
#include "core/spreads/spreadrules.h"

namespace {

// The fields behind the first "/" as laying a line out reads them: a tail of 11, 17 or 29
// characters from the character before the "/", field i at tail places 3i..3i+1 (from 0).
void readFields(QStringView line, qsizetype slash, Reading& r) {
    if (slash < 1) return;
    const qsizetype t = line.size() - slash + 1;
    const int fields = t == 11 ? 3 : t == 17 ? 5 : t == 29 ? 9 : 0;
    const char16_t* tail = reinterpret_cast<const char16_t*>(line.utf16()) + (line.size() - t);
    r.fieldCount = quint8(fields);
    for (int i = 1; i <= fields; ++i) {
        // Digits, or a space and a digit; decided without branches as lineCards does.
        const unsigned a = unsigned(tail[3 * i]) - u'0', b = unsigned(tail[3 * i + 1]) - u'0';
        const bool tens = a <= 9;
        const unsigned v = b + (tens ? 10 * a : 0);
        const bool card = (b <= 9) & (tens | (tail[3 * i] == u' ')) & (v - 1 < unsigned(kCardCount));
        r.fields[i - 1] = quint8(card ? v : 0);
    }
}

// The first day of the week (Monday) or month that holds the date.
QDate periodStart(const QDate& d, bool byWeek) {
    return byWeek ? d.addDays(1 - d.dayOfWeek()) : QDate(d.year(), d.month(), 1);
}

QDate nextPeriod(const QDate& d, bool byWeek) { return byWeek ? d.addDays(7) : d.addMonths(1); }

QString kindOrNone(LineKind kind) {
    return kind == LineKind::None ? QStringLiteral("zonder soort") : kindName(kind);
}

QString decimal(double v) { return QString::number(v, 'f', 1).replace(u'.', u','); }

}  // namespace

ReadingIndex::ReadingIndex(const ListLines& lines) : lines_(lines) {
    // Each line read once from start to end while it is in the cache: a journal of years is
    // more text than the cache holds.
    readings_.resize(lines.size());
    QList<int> keys(lines.size());
    // Fresh memory of a million lines is touched page by page otherwise.
    adviseHugePages(readings_.constData(), readings_.size() * qsizetype(sizeof(Reading)));
    adviseHugePages(keys.constData(), keys.size() * qsizetype(sizeof(int)));
    const LineDateReader dates;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Reading& r = readings_[i];
        const QStringView line = lines.at(i);
        const LineShape shape = lineShapeAt(lines, i);
        r.date = keys[i] = dates.key(line);
        r.kind = shape.kind;
        // A line with a date or a kind has more than spaces.
        r.blank = r.date == 0 && r.kind == LineKind::None && line.trimmed().isEmpty();
        readFields(line, shape.slash, r);
    }
    dates_ = LineDates(std::move(keys));
}

ReadingIndex ReadingIndex::only(const QList<qsizetype>& places) const {
    ReadingIndex out;
    out.lines_ = lines_.only(places);
    out.dates_ = dates_.only(places);
    out.readings_.resize(places.size());
    for (qsizetype i = 0; i < places.size(); ++i) out.readings_[i] = readings_[places[i]];
    return out;
}

double binomialUpperTail(int n, double p, int k) {
    if (k <= 0) return 1.0;
    if (k > n) return 0.0;
    const double q = 1.0 - p;
    auto logPmf = [&](int j) {
        return std::lgamma(n + 1.0) - std::lgamma(j + 1.0) - std::lgamma(n - j + 1.0) +
               j * std::log(p) + (n - j) * std::log(q);
    };
    const double ratio = p / q;
    if (k > n * p) {
        // Above the mean the terms only fall: sum them until they no longer count.
        double term = std::exp(logPmf(k)), sum = 0;
        for (int j = k; j <= n && term > sum * 1e-17; ++j) {
            sum += term;
            term *= double(n - j) / (j + 1) * ratio;
        }
        return std::min(1.0, sum);
    }
    // At or below the mean: one minus the lower tail, whose terms fall going down.
    double term = std::exp(logPmf(k - 1)), sum = 0;
    for (int j = k - 1; j >= 0 && term > sum * 1e-17; --j) {
        sum += term;
        term *= double(j) / (n - j + 1) / ratio;
    }
    return std::clamp(1.0 - sum, 0.0, 1.0);
}

QList<int> SpanFigures::recurringCards() const {
    QList<int> cards;
    for (int c = 1; c <= kCardCount; ++c) {
        if (recurring[c]) cards << c;
    }
    std::stable_sort(cards.begin(), cards.end(), [&](int a, int b) { return chance[a] < chance[b]; });
    return cards;
}

QList<int> SpanFigures::absentCards() const {
    QList<int> cards;
    for (int c = 1; c <= kCardCount; ++c) {
        if (count[c] == 0) cards << c;
    }
    return cards;
}

QList<int> SpanFigures::mostFrequent(int n) const {
    QList<int> cards;
    for (int c = 1; c <= kCardCount; ++c) {
        if (count[c] > 0) cards << c;
    }
    std::stable_sort(cards.begin(), cards.end(), [&](int a, int b) { return count[a] > count[b]; });
    if (cards.size() > n) cards.resize(n);
    return cards;
}

SpanFigures countSpan(const ReadingIndex& index, const DateSpan& span) {
    SpanFigures f;
    f.span = span;
    int first = 0, last = 0;
    for (qsizetype i = 0; i < index.size(); ++i) {
        const Reading& r = index.at(i);
        if (r.blank) continue;
        if (!span.holds(r.date)) {
            if (r.date == 0) ++f.undatedLeftOut;
            continue;
        }
        ++f.readings;
        if (r.date == 0) {
            ++f.undatedIn;
        } else {
            if (first == 0 || r.date < first) first = r.date;
            if (r.date > last) last = r.date;
        }
        switch (r.kind) {
            case LineKind::Three: ++f.three; break;
            case LineKind::Five: ++f.five; break;
            case LineKind::Nine: ++f.nine; break;
            case LineKind::None: ++f.noKind; break;
        }
        int drawn = 0;
        for (int k = 0; k < r.fieldCount; ++k) {
            const int c = r.fields[k];
            ++f.count[c];  // an empty field lands on the unused index 0
            drawn += c != 0;
        }
        f.drawn += drawn;
        f.drawnByKind[int(r.kind)] += drawn;
    }
    f.count[0] = 0;
    f.first = dateOfKey(first);
    f.last = dateOfKey(last);
    for (int c = 1; c <= kCardCount; ++c) {
        f.chance[c] = binomialUpperTail(f.drawn, 1.0 / kCardCount, f.count[c]);
        f.recurring[c] = f.count[c] >= kMinRecurring && f.chance[c] < kRecurringChance;
    }
    return f;
}

CardStory storyOf(const ReadingIndex& index, const DateSpan& span, int card, int lastCount,
                  int companionCount) {
    CardStory s;
    s.card = card;
    if (card < 1 || card > kCardCount) return s;
    std::array<int, 73> together{};
    int first = 0, last = 0;  // the dated readings of the span, for the chart's extent
    QList<int> dates;         // of the card's dated readings
    for (qsizetype i = 0; i < index.size(); ++i) {
        if (index.at(i).blank) continue;
        const Reading& r = index.at(i);
        if (!span.holds(r.date)) continue;
        if (r.date != 0) {
            if (first == 0 || r.date < first) first = r.date;
            if (r.date > last) last = r.date;
        }
        bool holds = false;
        for (int k = 0; k < r.fieldCount; ++k) {
            if (r.fields[k] == card) {
                holds = true;
                ++s.positions[int(r.kind)][k + 1];
            }
        }
        if (!holds) continue;
        ++s.appearances;
        if (r.date == 0) {
            ++s.undated;
        } else {
            dates << r.date;
        }
        std::array<bool, 73> seen{};
        seen[card] = true;
        for (int k = 0; k < r.fieldCount; ++k) {
            const int c = r.fields[k];
            if (c != 0 && !seen[c]) {
                seen[c] = true;
                ++together[c];
            }
        }
    }
    for (qsizetype i = index.size() - 1; i >= 0 && s.lastPlaces.size() < lastCount; --i) {
        const Reading& r = index.at(i);
        if (!span.holds(r.date)) continue;
        for (int k = 0; k < r.fieldCount; ++k) {
            if (r.fields[k] == card) {
                s.lastPlaces << i;
                break;
            }
        }
    }
    QList<int> companions;
    for (int c = 1; c <= kCardCount; ++c) {
        if (together[c] > 0) companions << c;
    }
    std::stable_sort(companions.begin(), companions.end(),
                     [&](int a, int b) { return together[a] > together[b]; });
    for (int k = 0; k < companions.size() && k < companionCount; ++k)
        s.companions.append({companions[k], together[companions[k]]});

    // The chart covers the span, or for "alles" (and a very wide from..to) the dated readings.
    QDate from = dateOfKey(first), to = dateOfKey(last);
    if (!span.all) {
        const QDate spanFrom = dateOfKey(span.from), spanTo = dateOfKey(span.to);
        if (spanFrom.daysTo(spanTo) <= 3660 || first == 0) {
            from = spanFrom;
            to = spanTo;
        }
    }
    if (!from.isValid() || !to.isValid()) return s;
    s.byWeek = from.daysTo(to) <= 92;
    const QDate end = periodStart(to, s.byWeek);
    for (QDate p = periodStart(from, s.byWeek); p <= end; p = nextPeriod(p, s.byWeek)) {
        s.periodStarts << p;
        s.perPeriod << 0;
    }
    for (int key : dates) {
        const QDate d = dateOfKey(key);
        const QDate p = periodStart(d, s.byWeek);
        // Periods are in order: the place follows from the distance to the first.
        const QDate start = s.periodStarts.first();
        const qsizetype at = s.byWeek ? start.daysTo(p) / 7
                                      : (p.year() - start.year()) * 12 + p.month() - start.month();
        if (at >= 0 && at < s.perPeriod.size()) ++s.perPeriod[at];
    }
    return s;
}

QString recurringExplanation() {
    return QStringLiteral(
        "\u2605 = kaarten die terugkomen: minstens %1 keer, en zo vaak dat toeval (elke getrokken "
        "kaart 1 op 72) dit minder dan 1 op de 100 keer geeft.")
        .arg(kMinRecurring);
}

SpanFigureLines spanFigureLines(const SpanFigures& f, const QString& spanName) {
    SpanFigureLines l;
    l.readings = QStringLiteral(
                     "Leggingen: %1 (3-Legging: %2, 5-Legging: %3, 9-Legging: %4, zonder soort: %5)")
                     .arg(f.readings)
                     .arg(f.three)
                     .arg(f.five)
                     .arg(f.nine)
                     .arg(f.noKind);
    if (f.undatedIn > 0) l.readings += QStringLiteral("; zonder datum: %1 (meegeteld)").arg(f.undatedIn);
    if (f.undatedLeftOut > 0)
        l.readings += QStringLiteral("; zonder datum: %1 (niet in deze periode)").arg(f.undatedLeftOut);
    l.span = f.span.all ? spanName + QStringLiteral(": alle leggingen, ook die zonder datum")
                        : spanName + QStringLiteral(": %1 t/m %2")
                                         .arg(copyDate(dateOfKey(f.span.from)),
                                              copyDate(dateOfKey(f.span.to)));
    l.dates = f.first.isValid()
                  ? QStringLiteral("Data van de leggingen: %1 t/m %2").arg(copyDate(f.first), copyDate(f.last))
                  : QStringLiteral("Data van de leggingen: geen datum");
    l.chance = QStringLiteral("Getrokken kaarten: %1, bij toeval %2 per kaart.")
                   .arg(f.drawn)
                   .arg(decimal(f.expected()));
    QStringList recurring;
    for (int c : f.recurringCards()) recurring << QStringLiteral("%1 (%2x)").arg(CardNames[c]).arg(f.count[c]);
    l.recurring = QStringLiteral("Kaarten die terugkomen: %1")
                      .arg(recurring.isEmpty() ? QStringLiteral("geen") : recurring.join(QStringLiteral(", ")));
    const QList<int> absent = f.absentCards();
    QStringList numbers;
    for (int c : absent) numbers << QString::number(c);
    l.absent = absent.isEmpty() ? QStringLiteral("Niet gekomen: geen, elke kaart kwam.")
                                : QStringLiteral("Niet gekomen (%1): %2")
                                      .arg(absent.size())
                                      .arg(numbers.join(QStringLiteral(", ")));
    return l;
}

QString spanFiguresText(const SpanFigures& f, const QString& scope, const QString& spanName) {
    // The same line ends as the copied list: a terminal or an editor shows them as lines.
    const QLatin1String cr("\r\n");
    const SpanFigureLines l = spanFigureLines(f, spanName);
    QString t = QStringLiteral("Kaartstatistiek") + cr;
    if (!scope.isEmpty()) t += scope + cr;
    for (const QString& line : {l.span, l.dates, l.readings, l.chance, l.recurring})
        t += line + cr;
    t += recurringExplanation() + cr;
    t += l.absent + cr;
    t += QStringLiteral("Alle kaarten (keer / bij toeval):") + cr;
    for (int c = 1; c <= kCardCount; ++c) {
        t += QStringLiteral("%1: %2 / %3%4")
                 .arg(CardNames[c])
                 .arg(f.count[c])
                 .arg(decimal(f.expected()))
                 .arg(f.recurring[c] ? QStringLiteral(" \u2605") : QString()) +
             cr;
    }
    return t;
}

QString storyTitle(const CardStory& s) {
    QString title = QStringLiteral("%1: in %2, %3")
                        .arg(CardNames[s.card], readingsCount(s.appearances),
                             s.byWeek ? QStringLiteral("per week") : QStringLiteral("per maand"));
    if (s.undated > 0) title += QStringLiteral(" (%1 zonder datum, niet in de grafiek)").arg(s.undated);
    return title;
}

QString cardStoryText(const CardStory& s, const ReadingIndex& index) {
    const QLatin1String cr("\r\n");
    QString t = QStringLiteral("Verhaal van ") + storyTitle(s) + cr;
    t += (s.byWeek ? QStringLiteral("Per week:") : QStringLiteral("Per maand:")) + cr;
    for (qsizetype i = 0; i < s.periodStarts.size(); ++i) {
        const QDate d = s.periodStarts[i];
        const QString when = s.byWeek ? copyDate(d) : QStringLiteral("%1-%2").arg(d.month()).arg(d.year());
        t += QStringLiteral("%1: %2").arg(when).arg(s.perPeriod[i]) + cr;
    }
    t += QStringLiteral("Plaatsen:") + cr;
    for (LineKind kind : {LineKind::Three, LineKind::Five, LineKind::Nine, LineKind::None}) {
        QStringList places;
        for (int p = 1; p <= 9; ++p) {
            if (s.positions[int(kind)][p] > 0)
                places << QStringLiteral("plaats %1: %2x").arg(p).arg(s.positions[int(kind)][p]);
        }
        if (!places.isEmpty()) t += kindOrNone(kind) + QStringLiteral(": ") + places.join(QStringLiteral(", ")) + cr;
    }
    t += QStringLiteral("Samen met:") + cr;
    for (const auto& [c, n] : s.companions) t += QStringLiteral("%1: %2x").arg(CardNames[c]).arg(n) + cr;
    t += QStringLiteral("Laatste leggingen:") + cr;
    for (qsizetype place : s.lastPlaces) t += index.lines().line(place) + cr;
    return t;
}
