// The card statistics and the find bar with a journal of 100,000 lines (about 5 MB, all three
// kinds, remarks holding everyday words that are also card names):
// - stats_open: the statistics window opened for the first time until its chart is drawn,
//   against the list window's own opening until its list is drawn (goal: at most 100 ms more);
// - stats_keystroke: one keystroke in the find bar with the statistics open, against the same
//   keystroke with them closed (goal: at most twice as long);
// - stats_keystroke_max: the slowest keystroke of a search typed and taken back with the
//   statistics open, the first keystroke (which folds every remark) included (goal: 50 ms;
//   its floor, reading and decoding the file once, is given for scale).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <algorithm>

#include "core/base/seams.h"
#include "core/journal/listfile.h"
#include "core/spreads/spreadstate.h"
#include "support/program.h"
#include "readdecode.h"
#include "smoke.h"
#include "ui/journal/cardbarchart.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/findbar.h"
#include "ui/journal/journalwindow.h"

namespace {

const int kLines = JournalLines(100000);

class AlwaysOk : public Prompts {
public:
    void message(const QString&) override {}
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return QStringLiteral("nog een vraag");
    }
};

QByteArray Journal() {
    static const char* words[] = {"liefde", "werk", "geld", "reis", "familie", "bezoek", "huis",
                                  "verhuizing", "studie", "geheim", "Zo\xC3\xAB", "tuin"};
    QByteArray out;
    out.reserve(kLines * 56);
    for (int i = 0; i < kLines; ++i) {
        const QByteArray date = QByteArray::number(10 + i % 18) + ".feb.24";
        const QByteArray remark = QByteArray("vraag ") + QByteArray::number(i) + " over " +
                                  words[i % 12] + (i % 7 == 0 ? " caf\xC3\xA9" : "");
        auto n = [i](int k) { return QByteArray::number(100 + (i * 7 + k * 13) % 72 + 1).right(2); };
        switch (i % 3) {
            case 0: out += date + " (" + remark + ") / " + n(0) + " " + n(1) + " " + n(2) + "\r\n"; break;
            case 1:
                out += date + " *(" + remark + ") / " + n(0) + " " + n(1) + " " + n(2) + " " + n(3) +
                       " " + n(4) + "\r\n";
                break;
            default:
                out += date + " #(" + remark + ") / 00 " + n(1) + " 00 " + n(2) + " " + n(3) + " " +
                       n(4) + " 00 " + n(5) + " 00\r\n";
                break;
        }
    }
    return out;
}

void WriteJournal() {
    static const QByteArray bytes = Journal();
    QFile f(kListFileName);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

struct Program {
    AlwaysOk prompts;
    Program() {
        setPrompts(&prompts);
        ResetSpreadState();
        CreateWindows();
    }
    ~Program() {
        DestroyWindows();
        setPrompts(nullptr);
        QFile::remove(kListFileName);
        QFile::remove(kBackupFileName);
    }
};

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* w) : w_(w) { w->installEventFilter(this); }
    ~PaintCounter() override {
        if (w_) w_->removeEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }

private:
    QPointer<QWidget> w_;
};

// Runs the event loop until the widget has been painted (at most a second).
void UntilPainted(const PaintCounter& counter) {
    QElapsedTimer t;
    t.start();
    while (counter.paints == 0 && t.elapsed() < 1000) QApplication::processEvents();
}

// The floor of stats_open: the list window, hidden, shown with the whole list until drawn.
void OpenList(benchmark::State& state) {
    WriteJournal();
    Program program;
    journalWindow()->showSavedList();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        journalWindow()->hide();
        QApplication::processEvents();
        PaintCounter counter(journalWindow()->listView()->viewport());
        state.ResumeTiming();
        journalWindow()->showSavedList();
        UntilPainted(counter);
    }
}

// The statistics window made and shown for the first time, until its chart is drawn.
void OpenStatistics(benchmark::State& state) {
    WriteJournal();
    Program program;
    journalWindow()->showSavedList();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        delete journalWindow()->statistics();  // the next one is made anew
        QApplication::processEvents();
        state.ResumeTiming();
        journalWindow()->showStatistics();
        PaintCounter counter(journalWindow()->statistics()->chart());
        UntilPainted(counter);
    }
}

// One keystroke, typed and taken back in turn, each narrowing the 100,000 lines anew: a card
// name that is also a word ("gel" -> "geld": card 15 and the remarks). With the statistics
// open, the keystroke is what the user waits for: their figures follow once the typing pauses
// (their own cost is list_stats's and stats_open's).
void Keystrokes(benchmark::State& state, bool statistics) {
    WriteJournal();
    Program program;
    journalWindow()->showSavedList();
    if (statistics) journalWindow()->showStatistics();
    journalWindow()->openFind();
    QLineEdit* field = journalWindow()->findBar()->findField();
    field->setText(QStringLiteral("gel"));
    QApplication::processEvents();
    bool more = true;
    for (auto _ : state) {
        field->setText(more ? QStringLiteral("geld") : QStringLiteral("gel"));
        more = !more;
        QApplication::processEvents();
    }
    state.counters["shown"] = journalWindow()->lineCount();
}

void KeystrokeAlone(benchmark::State& state) { Keystrokes(state, false); }
void KeystrokeWithStatistics(benchmark::State& state) { Keystrokes(state, true); }

// The floor of stats_keystroke_max, for scale: the file read and its text decoded, once.
void ReadAndDecode(benchmark::State& state) {
    WriteJournal();
    for (auto _ : state) benchmark::DoNotOptimize(ReadDecodeOnce(kListFileName).constData());
    QFile::remove(kListFileName);
}

// A search typed from an empty field and taken back, the statistics open: each iteration's
// time is its slowest keystroke.
void SlowestKeystroke(benchmark::State& state) {
    WriteJournal();
    Program program;
    journalWindow()->showSavedList();
    journalWindow()->showStatistics();
    QApplication::processEvents();
    const QStringList typed = {"g", "ge", "gel", "geld", "gel", "ge", "g", "",
                               "z", "zo", "zoe", "zo", "z", "",
                               "3", "33", "3", "", "7", "73", "7", ""};
    for (auto _ : state) {
        journalWindow()->closeFind();
        journalWindow()->openFind();
        QApplication::processEvents();
        QLineEdit* field = journalWindow()->findBar()->findField();
        double slowest = 0;
        for (const QString& text : typed) {
            QElapsedTimer t;
            t.start();
            field->setText(text);
            QApplication::processEvents();
            slowest = std::max(slowest, double(t.nsecsElapsed()) / 1e9);
        }
        state.SetIterationTime(slowest);
    }
}

}  // namespace

BENCHMARK(OpenList)->Name("stats_open/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(OpenStatistics)->Name("stats_open/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeAlone)->Name("stats_keystroke/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeWithStatistics)->Name("stats_keystroke/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Name("stats_keystroke_max/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(SlowestKeystroke)
    ->Name("stats_keystroke_max/subject")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
