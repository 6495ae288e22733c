/*
 * Turns saved lines into a compact index and counts cards from it. ReadingIndex::read makes one
 * pass over the text and leaves a date key, a mark byte and nine card bytes per line, all found by
 * the line's place. countSpan and storyOf then walk those arrays without touching the text, skip
 * blank lines and keep what the span holds. countSpan adds the card totals and sets each count
 * against chance; storyOf follows one card and builds its chart. The functions at the end put
 * these results into Dutch text and count nothing from the lines themselves.
 */
#include "core/journal/cardstory.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/base/hugepages.h"
#include "core/deck/deck.h"
#include "core/journal/cardstats.h"
#include "core/journal/lineshape.h"
#include "core/journal/savedline.h"
#include "core/spreads/spreadrules.h"

namespace {

// The fields behind the first "/" as laying a line out reads them: a tail of 11, 17 or 29
// characters from the character before the "/", field i at tail places 3i..3i+1 (from 0). All
// nine cards are written, 0 beyond the fields; the count of fields comes back.
int readFields(QStringView line, qsizetype slash, quint8* out) {
    // The first eight cards gathered in one word, written with the ninth at the end.
    quint64 firstEight = 0;
    quint8 ninth = 0;
    int fields = 0;
    // The tail starts one character before the slash, so a slash at place 0 has no tail and gives
    // no fields.
    if (slash >= 1) {
        const qsizetype t = line.size() - slash + 1;
        // A tail of f fields ends at place 3f + 1, so its length is 3f + 2: three fields give 11,
        // five give 17, nine give 29. With any other length the line counts as having no fields.
        fields = t == 11 ? 3 : t == 17 ? 5 : t == 29 ? 9 : 0;
        const char16_t* tail = reinterpret_cast<const char16_t*>(line.utf16()) + (line.size() - t);
        for (int i = 1; i <= fields; ++i) {
            // Digits, or a space and a digit; decided without branches as lineCards does.
            const unsigned a = unsigned(tail[3 * i]) - u'0', b = unsigned(tail[3 * i + 1]) - u'0';
            const bool tens = a <= 9;
            const unsigned v = b + (tens ? 10 * a : 0);
            // Unsigned arithmetic does the range checks: a character below '0' wraps to a huge
            // number, and so does v - 1 for "00", so both fail. " 7" and "07" both give 7. A field
            // that fails still counts as a field, but its card is 0.
            const bool card = (b <= 9) & (tens | (tail[3 * i] == u' ')) & (v - 1 < unsigned(kCardCount));
            const quint64 c = card ? v : 0;
            if (i <= 8) {
                firstEight |= c << (8 * (i - 1));
            } else {
                ninth = quint8(c);
            }
        }
    }
    // All nine bytes are written even when there are no fields, because the memory may still hold
    // the cards of lines read earlier. On a little-endian machine the lowest byte comes first, so
    // card i lands in out[i - 1].
    std::memcpy(out, &firstEight, sizeof firstEight);
    out[8] = ninth;
    return fields;
}

// Room for n elements in the list's own memory when nothing else shares it and it is at most
// about twice what n needs; otherwise in fresh memory, offered huge pages before it is first
// touched. The old elements are left for the caller to write over.
template <typename T>
void makeRoom(QList<T>& list, qsizetype n) {
    constexpr qsizetype kSlack = qsizetype(1) << 16;  // small lists are simply kept
    // A shared list would be copied in full when written to, only for the copy to be overwritten.
    // The upper bound gives memory back after a much longer list: for n = 100,000 a capacity from
    // 100,000 to 265,536 is kept.
    if (!list.isDetached() || list.capacity() < n || list.capacity() > 2 * n + kSlack) {
        // The old list is let go before the new memory is reserved, so that, unless another copy
        // holds it, the two blocks need not exist side by side.
        list = QList<T>();
        list.reserve(n);
        adviseHugePages(list.constData(), n * qsizetype(sizeof(T)));
    }
    list.resize(n);
}

// The first day of the week (Monday) or month that holds the date.
QDate periodStart(const QDate& d, bool byWeek) {
    // Qt numbers the days from Monday = 1 to Sunday = 7, so a Monday stays where it is, a Thursday
    // goes back three days and a Sunday six.
    return byWeek ? d.addDays(1 - d.dayOfWeek()) : QDate(d.year(), d.month(), 1);
}

// Expects a date that periodStart gave: from the first of a month addMonths lands on the first of
// the next, so no day is ever clipped to a shorter month.
QDate nextPeriod(const QDate& d, bool byWeek) { return byWeek ? d.addDays(7) : d.addMonths(1); }

QString kindOrNone(LineKind kind) {
    return kind == LineKind::None ? QStringLiteral("zonder soort") : kindName(kind);
}

QString decimal(double v) { return QString::number(v, 'f', 1).replace(u'.', u','); }

}  // namespace

void ReadingIndex::read(const ListLines& lines) {
    const qsizetype n = lines.size();
    // The key list is taken out of dates_ so that its memory can be used again; the new LineDates
    // at the end gets it back, filled.
    QList<int> keys = dates_.takeKeys();
    makeRoom(keys, n);
    makeRoom(marks_, n);
    makeRoom(fields_, n * kFieldsPerLine);
    lines_ = lines;
    int* key = keys.data();
    quint8* mark = marks_.data();
    quint8* cards = fields_.data();
    int undated = 0, first = 0, last = 0;
    // Each line read once from start to end while it is in the cache: a journal of years is
    // more text than the cache holds.
    const LineDateReader dates;
    const ListLines::Span* spans = lines.spans().constData();
    const auto* text = reinterpret_cast<const char16_t*>(lines.text().constData());
    const qsizetype textSize = lines.text().size();
    for (qsizetype i = 0; i < n; ++i) {
        const ListLines::Span span = spans[i];
        const QStringView line(text + span.start, span.length);
        // The last argument is how much text there is from the start of this line to the end of
        // the whole text, not just to the end of the line.
        const LineShape shape = shapeOfChars(text + span.start, span.length, textSize - span.start);
        const int date = dates.key(line);
        key[i] = date;
        if (date == 0) {
            ++undated;
        } else {
            // Key 0 stands for no date, so first == 0 means that no dated line has been met yet.
            if (first == 0 || date < first) first = date;
            if (date > last) last = date;
        }
        // A line with a date or a kind has more than spaces.
        const bool blank = date == 0 && shape.kind == LineKind::None && line.trimmed().isEmpty();
        const int fields = readFields(line, shape.slash, cards + i * kFieldsPerLine);
        // Bits 0 and 1 hold the kind, bits 2 to 5 the field count and bit 6 the blank flag, as
        // kindOf, fieldCountOf and isBlank read them. Nine fields give 9 << 2 = 36, which stays
        // clear of the 64. A fifth kind would not fit in the two bits.
        mark[i] = quint8(int(shape.kind) | fields << 2 | (blank ? 64 : 0));
    }
    // The undated count includes the blank lines, since they have key 0 too; countSpan takes them
    // off again.
    dates_ = LineDates(std::move(keys), undated, first, last);
}

ReadingIndex ReadingIndex::only(const QList<qsizetype>& places) const {
    ReadingIndex out;
    out.lines_ = lines_.only(places);
    out.dates_ = dates_.only(places);
    const qsizetype n = places.size();
    out.marks_.resize(n);
    out.fields_.resize(n * kFieldsPerLine);
    quint8* mark = out.marks_.data();
    quint8* cards = out.fields_.data();
    // Marks and cards are copied in the order of places, the same list that picked the lines and
    // dates above. Place i must mean the same line in all of them, because later passes use one i
    // throughout.
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype p = places[i];
        mark[i] = marks_[p];
        std::memcpy(cards + i * kFieldsPerLine, fields_.constData() + p * kFieldsPerLine, kFieldsPerLine);
    }
    return out;
}

// Sums the tail on the side of the mean where the terms shrink. With n = 2 and p = 0.5, k = 2 lies
// above the mean of 1 and sums to 0.25 directly; k = 1 does not, and gives 1 - 0.25 = 0.75. p must
// lie strictly between 0 and 1, for the logarithms and the ratio.
double binomialUpperTail(int n, double p, int k) {
    if (k <= 0) return 1.0;
    if (k > n) return 0.0;
    const double q = 1.0 - p;
    // Works in logarithms, with lgamma(n + 1) as the logarithm of n!, because the factorials
    // themselves overflow a double beyond 170!.
    auto logPmf = [&](int j) {
        return std::lgamma(n + 1.0) - std::lgamma(j + 1.0) - std::lgamma(n - j + 1.0) +
               j * std::log(p) + (n - j) * std::log(q);
    };
    const double ratio = p / q;
    // Taking one minus the lower tail here would lose the small chances that matter most to
    // rounding, as it subtracts two numbers close to 1.
    if (k > n * p) {
        // Above the mean the terms only fall: sum them until they no longer count.
        double term = std::exp(logPmf(k)), sum = 0;
        // A term below 1e-17 of the sum is too small to change a double, so stopping there costs
        // nothing. In the first round sum is 0 and any positive term passes.
        for (int j = k; j <= n && term > sum * 1e-17; ++j) {
            sum += term;
            // The chance of j + 1 is that of j times (n - j) / (j + 1) times p / q, which saves a
            // new logPmf for every term.
            term *= double(n - j) / (j + 1) * ratio;
        }
        return std::min(1.0, sum);
    }
    // At or below the mean: one minus the lower tail, whose terms fall going down.
    double term = std::exp(logPmf(k - 1)), sum = 0;
    for (int j = k - 1; j >= 0 && term > sum * 1e-17; --j) {
        sum += term;
        // The same step downwards: j / (n - j + 1) times q / p.
        term *= double(j) / (n - j + 1) / ratio;
    }
    return std::clamp(1.0 - sum, 0.0, 1.0);
}

QList<int> SpanFigures::recurringCards() const {
    QList<int> cards;
    for (int c = 1; c <= kCardCount; ++c) {
        if (recurring[c]) cards << c;
    }
    // Every card is tested with the same number drawn, so equal counts have equal chances, and the
    // stable sort leaves those in card order.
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

// Counts per kind first and adds the kinds up afterwards, so the total and drawnByKind come from
// the same numbers. The chances come last because they need the final drawn.
SpanFigures countSpan(const ReadingIndex& index, const DateSpan& span) {
    SpanFigures f;
    f.span = span;
    const int* dates = index.dateKeys();
    const quint8* marks = index.marks();
    const quint8* fields = index.fields();
    // Per kind of reading; an empty field lands on the unused card 0.
    std::array<std::array<int, 73>, 4> counts{};
    std::array<int, 4> byKind{};
    const auto add = [&](qsizetype i, quint8 mark) {
        const int kind = int(ReadingIndex::kindOf(mark));
        ++byKind[kind];
        std::array<int, 73>& count = counts[kind];
        const quint8* cards = fields + i * ReadingIndex::kFieldsPerLine;
        for (int k = 0; k < ReadingIndex::fieldCountOf(mark); ++k) ++count[cards[k]];
    };
    int first = 0, last = 0;
    if (span.all) {
        // Every line but the blank ones, whose keys need not be read: a blank line has no
        // date, so the dates' own figures give the first, the last and those without one.
        int blank = 0;
        for (qsizetype i = 0; i < index.size(); ++i) {
            const quint8 mark = marks[i];
            if (ReadingIndex::isBlank(mark)) {
                ++blank;
            } else {
                add(i, mark);
            }
        }
        // Of 5 lines without a date, 2 of them blank, 3 are readings without a date.
        f.undatedIn = index.dates().undated() - blank;
        first = index.dates().first();
        last = index.dates().last();
    } else {
        for (qsizetype i = 0; i < index.size(); ++i) {
            const quint8 mark = marks[i];
            if (ReadingIndex::isBlank(mark)) continue;
            const int date = dates[i];
            if (!span.holds(date)) {
                // A line that falls outside the span because it has no date is tallied apart, so
                // the text can tell the reader it was left out; a dated line outside the span
                // leaves no trace.
                if (date == 0) ++f.undatedLeftOut;
                continue;
            }
            if (date == 0) {
                ++f.undatedIn;
            } else {
                if (first == 0 || date < first) first = date;
                if (date > last) last = date;
            }
            add(i, mark);
        }
    }
    f.three = byKind[int(LineKind::Three)];
    f.five = byKind[int(LineKind::Five)];
    f.nine = byKind[int(LineKind::Nine)];
    f.noKind = byKind[int(LineKind::None)];
    f.readings = f.three + f.five + f.nine + f.noKind;
    for (int kind = 0; kind < 4; ++kind) {
        // Starting at 1 drops what gathered on card 0, so unreadable fields do not count as cards
        // drawn.
        for (int c = 1; c <= kCardCount; ++c) {
            f.count[c] += counts[kind][c];
            f.drawnByKind[kind] += counts[kind][c];
        }
        f.drawn += f.drawnByKind[kind];
    }
    f.first = dateOfKey(first);
    f.last = dateOfKey(last);
    for (int c = 1; c <= kCardCount; ++c) {
        f.chance[c] = binomialUpperTail(f.drawn, 1.0 / kCardCount, f.count[c]);
        // The minimum matters when few cards were drawn: with 5 cards, one that came twice has a
        // chance of about 0.002, well under the limit, yet two times is not called recurring.
        f.recurring[c] = f.count[c] >= kMinRecurring && f.chance[c] < kRecurringChance;
    }
    return f;
}

// Fills in the counts first, then the last readings and companions, and the chart at the end,
// since that part may return early.
CardStory storyOf(const ReadingIndex& index, const DateSpan& span, int card, int lastCount,
                  int companionCount) {
    CardStory s;
    s.card = card;
    // The card is used as an index into arrays of 73 below, so a number out of range gets a story
    // with nothing in it but that number.
    if (card < 1 || card > kCardCount) return s;
    std::array<int, 73> together{};
    int first = 0, last = 0;  // the dated readings of the span, for the chart's extent
    QList<int> dates;         // of the card's dated readings
    const int* keys = index.dateKeys();
    const quint8* marks = index.marks();
    const quint8* fields = index.fields();
    for (qsizetype i = 0; i < index.size(); ++i) {
        const quint8 mark = marks[i];
        if (ReadingIndex::isBlank(mark)) continue;
        const int date = keys[i];
        if (!span.holds(date)) continue;
        // The extent is taken from all dated readings in the span, with or without the card, so
        // that the chart also shows the periods in which the card stayed away.
        if (date != 0) {
            if (first == 0 || date < first) first = date;
            if (date > last) last = date;
        }
        const quint8* cards = fields + i * ReadingIndex::kFieldsPerLine;
        const int fieldCount = ReadingIndex::fieldCountOf(mark);
        bool holds = false;
        for (int k = 0; k < fieldCount; ++k) {
            if (cards[k] == card) {
                holds = true;
                // Each place the card lies in is counted, while the reading counts once: a card in
                // fields 2 and 4 adds to two positions but one appearance. The positions can
                // therefore add up to more than the appearances.
                ++s.positions[int(ReadingIndex::kindOf(mark))][k + 1];
            }
        }
        if (!holds) continue;
        ++s.appearances;
        if (date == 0) {
            ++s.undated;
        } else {
            dates << date;
        }
        std::array<bool, 73> seen{};
        // Marking the card itself beforehand keeps it from becoming its own companion; marking the
        // others as they come counts a companion that lies twice in a reading once.
        seen[card] = true;
        for (int k = 0; k < fieldCount; ++k) {
            const int c = cards[k];
            if (c != 0 && !seen[c]) {
                seen[c] = true;
                ++together[c];
            }
        }
    }
    // Walks back from the end of the list and stops as soon as there are enough. The newest is
    // thus the last in the list, whatever its date.
    for (qsizetype i = index.size() - 1; i >= 0 && s.lastPlaces.size() < lastCount; --i) {
        if (!span.holds(keys[i])) continue;
        const quint8* cards = fields + i * ReadingIndex::kFieldsPerLine;
        for (int k = 0; k < ReadingIndex::fieldCountOf(marks[i]); ++k) {
            if (cards[k] == card) {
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
        // A span of up to 3660 days is drawn whole, empty ends included. A wider one shrinks to
        // its dated readings, unless it has none and only the span itself can give the bounds.
        if (spanFrom.daysTo(spanTo) <= 3660 || first == 0) {
            from = spanFrom;
            to = spanTo;
        }
    }
    // Without valid bounds, the chart lists stay empty and byWeek stays false, but everything else
    // in the story is already filled in.
    if (!from.isValid() || !to.isValid()) return s;
    // With 92 days between the ends the weekly chart has at most 15 bars.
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
        // For months, a chart starting in November 2023 puts February 2024 at 1 * 12 + 2 - 11 = 3,
        // after November, December and January.
        const qsizetype at = s.byWeek ? start.daysTo(p) / 7
                                      : (p.year() - start.year()) * 12 + p.month() - start.month();
        if (at >= 0 && at < s.perPeriod.size()) ++s.perPeriod[at];
    }
    return s;
}

// Only the minimum count is filled in from its constant. The 1 in 72 and the 1 in 100 are written
// out in the sentence, so a change of kRecurringChance must be made here as well.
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
    // The name is joined on in front and not passed through arg, so a percent sign in it cannot be
    // taken for a place to fill in.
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
    // Lists every card, also those that did not come, so the copied table has the same 72 rows for
    // any span.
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

// The index must be the one the story was made from, because lastPlaces holds places in its lines.
QString cardStoryText(const CardStory& s, const ReadingIndex& index) {
    const QLatin1String cr("\r\n");
    QString t = QStringLiteral("Verhaal van ") + storyTitle(s) + cr;
    t += (s.byWeek ? QStringLiteral("Per week:") : QStringLiteral("Per maand:")) + cr;
    for (qsizetype i = 0; i < s.periodStarts.size(); ++i) {
        const QDate d = s.periodStarts[i];
        // A week is named by the date of its Monday, a month by number and year without a leading
        // zero, such as 2-2024.
        const QString when = s.byWeek ? copyDate(d) : QStringLiteral("%1-%2").arg(d.month()).arg(d.year());
        t += QStringLiteral("%1: %2").arg(when).arg(s.perPeriod[i]) + cr;
    }
    t += QStringLiteral("Plaatsen:") + cr;
    // Lines without a kind come last here; a kind in which the card never lay gets no line.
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
