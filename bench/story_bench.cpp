// The card statistics over a span of time with a journal of 100,000 lines (seven years, all
// three kinds): reading the lines into the index, changing the span, and choosing a card, each
// beside the least any of them must build on: reading and decoding the same file once. A change
// of span or card has to answer within 50 ms (report.py checks it).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include "core/base/seams.h"
#include "readdecode.h"
#include "smoke.h"
#include "core/journal/listfile.h"
#include "core/journal/savedline.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/spanchooser.h"

namespace {

const int kLines = JournalLines(100000);

class FixedDay : public Clock {
public:
    QDate today() override { return QDate(2024, 6, 30); }
};

QByteArray Journal() {
    // Seven years back from the fixed day, some lines a day; cards from a simple mixing sequence.
    QByteArray out;
    out.reserve(kLines * 52);
    quint32 x = 12345;
    auto card = [&] {
        x = x * 1103515245u + 12345u;
        return QByteArray::number(1 + (x >> 16) % 72).rightJustified(2, '0');
    };
    const QDate start(2017, 7, 1);
    const QLocale dutch(QLocale::Dutch);
    for (int i = 0; i < kLines; ++i) {
        const QByteArray date = saveDate(start.addDays(i * 2557 / kLines), dutch).toLatin1();
        const QByteArray remark = "vraag " + QByteArray::number(i);
        switch (i % 3) {
            case 0: out += date + " (" + remark + ") / " + card() + ' ' + card() + ' ' + card(); break;
            case 1:
                out += date + " *(" + remark + ") / " + card() + ' ' + card() + ' ' + card() + ' ' +
                       card() + ' ' + card();
                break;
            default:
                out += date + " #(" + remark + ") / " + card();
                for (int k = 0; k < 8; ++k) out += ' ' + card();
                break;
        }
        out += i % 997 == 0 ? " extra\r\n" : "\r\n";  // now and then a line of no kind
    }
    return out;
}

void WriteJournal() {
    static const QByteArray bytes = Journal();
    QFile f(kListFileName);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

ListLines ReadLines() {
    QFile f(kListFileName);
    f.open(QIODevice::ReadOnly);
    return decodeListBytes(f.readAll()).lines;
}

// The floor: the file read and its text decoded, once.
void ReadAndDecode(benchmark::State& state) {
    WriteJournal();
    for (auto _ : state) benchmark::DoNotOptimize(ReadDecodeOnce(kListFileName).constData());
    QFile::remove(kListFileName);
}

// The window shown with the lines of the list: dates and numbers read into the index, the
// figures of the span and the chosen card's story shown.
void ShowLines(benchmark::State& state) {
    FixedDay day;
    setClock(&day);
    WriteJournal();
    const ListLines lines = ReadLines();
    CardStatsWindow window;
    window.show();
    window.spanChooser()->choose(SpanChoice::LastThreeMonths);
    window.chooseCard(33);
    for (auto _ : state) {
        // A list the window has not read yet (as after a change), copied outside the time.
        state.PauseTiming();
        const ListLines fresh = ListLines::split(QString(lines.text().constData(), lines.text().size()));
        state.ResumeTiming();
        window.showStats(fresh);
    }
    QFile::remove(kListFileName);
    setClock(nullptr);
}

// A change of span, the card's story following.
void ChangeSpan(benchmark::State& state) {
    FixedDay day;
    setClock(&day);
    WriteJournal();
    CardStatsWindow window;
    window.show();
    window.showStats(ReadLines());
    window.chooseCard(33);
    bool shortSpan = false;
    for (auto _ : state) {
        shortSpan = !shortSpan;
        window.spanChooser()->choose(shortSpan ? SpanChoice::Last30Days : SpanChoice::All);
    }
    QFile::remove(kListFileName);
    setClock(nullptr);
}

// Choosing another card over all seven years.
void ChooseCard(benchmark::State& state) {
    FixedDay day;
    setClock(&day);
    WriteJournal();
    CardStatsWindow window;
    window.show();
    window.showStats(ReadLines());
    int card = 0;
    for (auto _ : state) {
        card = card % 72 + 1;
        window.chooseCard(card);
    }
    QFile::remove(kListFileName);
    setClock(nullptr);
}

}  // namespace

BENCHMARK(ReadAndDecode)->Name("story_show/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(ShowLines)->Name("story_show/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Name("story_span/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(ChangeSpan)->Name("story_span/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Name("story_card/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(ChooseCard)->Name("story_card/subject")->Unit(benchmark::kMillisecond);
