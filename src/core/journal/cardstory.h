#pragma once
// What keeps coming back: the cards of the readings in a span of time counted against chance,
// and one card's story (when it came, where it lay, with which cards, its last readings). The
// lines are read once into a compact index; a change of span or card then runs over that index
// only, so a journal of years answers at once.

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>

#include "core/journal/linedates.h"
#include "core/journal/listfile.h"
#include "core/journal/savedline.h"

// The readings of a list, kept as a few flat arrays (a journal of a million lines takes some
// 14 MB): the date keys (those of dates()), one byte of kind, field count and blankness per
// line, and nine bytes of cards per line.
class ReadingIndex {
public:
    ReadingIndex() = default;
    explicit ReadingIndex(const ListLines& lines) { read(lines); }
    // Reads the lines in place of those read before. The memory of those is written over when
    // no copy of this index shares it and it is not much larger than the lines need: a list
    // that changes is read again without the system handing out fresh pages each time.
    void read(const ListLines& lines);
    // The index of the lines at the given places (ascending), without reading them again: what
    // ReadingIndex(lines().only(places)) gives.
    ReadingIndex only(const QList<qsizetype>& places) const;
    qsizetype size() const { return marks_.size(); }
    const ListLines& lines() const { return lines_; }
    const LineDates& dates() const { return dates_; }

    // The flat arrays, for passes over every line.
    static constexpr int kFieldsPerLine = 9;
    static LineKind kindOf(quint8 mark) { return LineKind(mark & 3); }
    static int fieldCountOf(quint8 mark) { return (mark >> 2) & 15; }
    static bool isBlank(quint8 mark) { return (mark & 64) != 0; }
    const quint8* marks() const { return marks_.constData(); }
    const quint8* fields() const { return fields_.constData(); }  // kFieldsPerLine a line
    const int* dateKeys() const { return dates_.keys().constData(); }

private:
    ListLines lines_;
    LineDates dates_;
    QList<quint8> marks_;   // kind | field count << 2 | blank << 6
    QList<quint8> fields_;  // the card in each field, 0 for none; unused fields 0
};

// The cards of the readings in a span against chance. Each card drawn is taken to be any of the
// 72 with equal chance, so a card's count in n cards drawn is binomial(n, 1/72) and its expected
// count n/72; a card "komt terug" when it came at least kMinRecurring times and a count as high
// as its own or higher has a chance below kRecurringChance.
inline constexpr int kMinRecurring = 3;
inline constexpr double kRecurringChance = 0.01;

struct SpanFigures {
    DateSpan span;
    int readings = 0;                        // lines in the span
    int three = 0, five = 0, nine = 0, noKind = 0;
    int undatedLeftOut = 0;                  // lines without a date, outside any span but "alles"
    int undatedIn = 0;                       // lines without a date counted (span "alles")
    int drawn = 0;                           // cards 1..72 among the readings' fields
    std::array<int, 4> drawnByKind{};        // the same per LineKind (None, Three, Five, Nine)
    std::array<int, 73> count{};             // per card; index 0 unused
    std::array<double, 73> chance{};         // P(count >= this count) by chance alone
    std::array<bool, 73> recurring{};        // "kaarten die terugkomen"
    QDate first, last;                       // earliest and latest date in the span

    double expected() const { return drawn / 72.0; }
    // The expected count of a card in the readings of one kind: the cards that kind drew / 72.
    double expectedIn(LineKind kind) const { return drawnByKind[int(kind)] / 72.0; }
    QList<int> recurringCards() const;
    QList<int> absentCards() const;  // cards that did not come at all
    // Up to n cards that came, most often first; equal counts by card number.
    QList<int> mostFrequent(int n = 10) const;
};

SpanFigures countSpan(const ReadingIndex& index, const DateSpan& span);

// P(X >= k) for X binomial(n, p).
double binomialUpperTail(int n, double p, int k);

// One card's story in a span.
struct CardStory {
    int card = 0;
    int appearances = 0;  // readings holding the card (a card twice in one reading counts once)
    int undated = 0;      // of these, readings without a date (not in the chart)
    // Appearances per month, or per week (from Monday) for a span of at most 92 days, from the
    // first to the last period of the span (for "alles": of the dated readings).
    bool byWeek = false;
    QList<QDate> periodStarts;
    QList<int> perPeriod;
    // How often it lay at each position 1..9 (index 0 unused), per kind of reading.
    std::array<std::array<int, 10>, 4> positions{};
    // The cards that came in the same readings, most often first (readings, not fields).
    QList<std::pair<int, int>> companions;
    // Its last readings, newest (last in the list) first: places in the index's lines.
    QList<qsizetype> lastPlaces;
};

CardStory storyOf(const ReadingIndex& index, const DateSpan& span, int card, int lastCount = 10,
                  int companionCount = 10);

// The figures of a span in words, one text per line: the window shows them, the copied text and
// the printed page carry them as they are, so the three always agree.
struct SpanFigureLines {
    QString readings;   // "Leggingen: 12 (3-Legging: 4, …)" and the lines without a date
    QString span;       // the chosen span with its own first and last day:
                        // "Laatste 30 dagen: 16-11-2026 t/m 15-12-2026"
    QString dates;      // the readings' first and last dates: "Data van de leggingen: … t/m …"
    QString chance;     // "Getrokken kaarten: 88, bij toeval 1,2 per kaart."
    QString recurring;  // "Kaarten die terugkomen: 44) Onpeilbaar (5x), …" or "…: geen"
    QString absent;     // "Niet gekomen (63): 1, 2, …" or "Niet gekomen: geen, elke kaart kwam."
};
// spanName: the span as the chooser names it ("Laatste 30 dagen", "Jaar 2024", "Alles").
SpanFigureLines spanFigureLines(const SpanFigures& f, const QString& spanName);

// Texts for the clipboard, lines ending in CR LF as the copied list's do. scope is the line that
// says what the lines are (the kinds and the search the list applies), under the title.
QString spanFiguresText(const SpanFigures& f, const QString& scope, const QString& spanName);
QString cardStoryText(const CardStory& story, const ReadingIndex& index);
// "44) Onpeilbaar: in 5 leggingen, per maand": the story's first line, in the window too.
QString storyTitle(const CardStory& story);

// The one line that says what the mark means.
QString recurringExplanation();
