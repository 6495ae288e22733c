// The list window and saving with a long journal (100,000 lines, about 5 MB, all three kinds,
// and a million lines, about 50 MB): opening the list as the end key does, narrowing it to one
// kind, a keystroke in the find bar, the card statistics, a save and deleting one line, each
// against the least such an operation must do: reading and decoding the same file once, and
// for a save or a delete also writing the list file and the backup durably.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include "core/base/seams.h"
#include "core/export/journalrows.h"
#include "core/journal/listfile.h"
#include "core/journal/savespread.h"
#include "core/spreads/spreadstate.h"
#include "ui/journal/findbar.h"
#include "support/program.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/journalwindow.h"
#include "readdecode.h"
#include "samplejournal.h"
#include "smoke.h"

#include <map>

#include <fcntl.h>
#include <unistd.h>
#include <sys/stat.h>

namespace {

constexpr int kLong = 100000;
constexpr int kMillion = 1000000;

// Answers every question with OK and every input box with a short remark.
class AlwaysOk : public Prompts {
public:
    void message(const QString&) override {}
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return QStringLiteral("nog een vraag");
    }
};


// The journal of this many lines (a few hundred in a smoke run) in the list file.
int WriteJournal(int full) {
    const int lines = JournalLines(full);
    static std::map<int, QByteArray> made;
    auto it = made.find(lines);
    if (it == made.end()) {
        made.clear();  // one journal in memory at a time: a million lines are 50 MB
        it = made.emplace(lines, SampleJournal(lines)).first;
    }
    QFile f(kListFileName);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(it->second);
    return lines;
}

// The floor: the file read and its text decoded, once.
template <int lines>
void ReadAndDecode(benchmark::State& state) {
    WriteJournal(lines);
    for (auto _ : state) benchmark::DoNotOptimize(ReadDecodeOnce(kListFileName).constData());
    state.counters["bytes"] = double(QFile(kListFileName).size());
    QFile::remove(kListFileName);
}

// The floor of a save and a delete: the same work made durable. The file read and decoded once,
// and the list written to the backup and to the list file as each of them must: each to a new
// file that is synced to the disk and renamed over the old one, and the folder synced after the
// rename (a rename is not on the disk until its folder is; the backup must be before the list
// is replaced). Nothing else: no lock, no checks, no reload.
void ReadDecodeWriteBothDurable(benchmark::State& state) {
    WriteJournal(kLong);
    const int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (auto _ : state) {
        const QByteArray bytes = ReadDecodeOnce(kListFileName);
        for (const QString& name : {kBackupFileName, kListFileName}) {
            const QByteArray path = QFile::encodeName(name);
            const QByteArray temp = path + ".new";
            const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            const bool ok = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size() &&
                            ::fsync(fd) == 0;
            if (fd >= 0) ::close(fd);
            if (!ok || ::rename(temp.constData(), path.constData()) != 0 || ::fsync(folder) != 0) {
                state.SkipWithError("the files could not be written");
                break;
            }
        }
    }
    if (folder >= 0) ::close(folder);
    QFile::remove(kListFileName);
    QFile::remove(kBackupFileName);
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

// Every figure includes the event processing that lays the list out and paints it.
// The end key of the main window: the list opened with all kinds, from a hidden window.
// Each time as the first time: the file gets a new time, so nothing of the last read serves.
template <int lines>
void OpenList(benchmark::State& state) {
    WriteJournal(lines);
    Program program;
    qint64 second = 1000000000;
    for (auto _ : state) {
        journalWindow()->openWithKinds(true, true, true);
        QApplication::processEvents();
        state.PauseTiming();
        journalWindow()->hide();
        QApplication::processEvents();
        const timespec times[2] = {{time_t(second), 0}, {time_t(second), 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(kListFileName).constData(), times, 0);
        ++second;
        state.ResumeTiming();
    }
    state.counters["lines"] = journalWindow()->lineCount();
}

template <int lines>
void FillOneKind(benchmark::State& state) {
    WriteJournal(lines);
    Program program;
    journalWindow()->showSavedList();
    journalWindow()->setKinds(false, true, false);
    for (auto _ : state) {
        journalWindow()->fillSavedList();
        QApplication::processEvents();
    }
}

// A save from the main window's kind of spread, the list window closed: read, append, write
// the list and the backup (each made durable before it replaces the old file).
void Save(benchmark::State& state) {
    WriteJournal(kLong);
    Program program;
    spreadState().saveNumbers = {"", "01", "05", "72"};
    for (auto _ : state) {
        spreadState().spreadSaved = false;
        spreadState().saveRemark = QStringLiteral("01) Begin, 05) Huis, 72) Optimisme");
        saveSpread();
        QApplication::processEvents();
    }
}

// "Wis Selectie" on one line of the full list: backup, delete, write, reload.
void DeleteOne(benchmark::State& state) {
    const int lines = WriteJournal(kLong);
    Program program;
    journalWindow()->showSavedList();
    QApplication::processEvents();
    for (auto _ : state) {
        journalWindow()->selectPlace(lines / 2);
        journalWindow()->deleteSelection();
        QApplication::processEvents();
    }
}

// One keystroke in the find bar over the whole list, typed and taken back in turn: each
// narrows the whole list anew.
void Keystrokes(benchmark::State& state, int lines, const QString& shorter, const QString& longer) {
    WriteJournal(lines);
    Program program;
    journalWindow()->showSavedList();
    journalWindow()->openFind();
    QLineEdit* field = journalWindow()->findBar()->findField();
    field->setText(shorter);
    QApplication::processEvents();
    bool more = true;
    for (auto _ : state) {
        field->setText(more ? longer : shorter);
        more = !more;
        QApplication::processEvents();
    }
    state.counters["shown"] = journalWindow()->lineCount();
}

// Card 4 (in every nine-card line), then card 40 (in every five-card line).
template <int lines>
void SearchCard(benchmark::State& state) { Keystrokes(state, lines, "4", "40"); }
// Remark text: "rei" and "reis" (a tenth of the lines), case and accents ignored.
template <int lines>
void SearchText(benchmark::State& state) { Keystrokes(state, lines, "rei", "reis"); }

// The card statistics of the whole list, counted and drawn again: each time a list the window
// has not read yet (a copy of the lines shown, made outside the time), as after a change.
template <int lines>
void statistics(benchmark::State& state) {
    WriteJournal(lines);
    Program program;
    journalWindow()->showSavedList();
    journalWindow()->showStatistics();
    QApplication::processEvents();
    const ListLines& shown = journalWindow()->shownLines();
    for (auto _ : state) {
        state.PauseTiming();
        const ListLines fresh = ListLines::split(QString(shown.text().constData(), shown.text().size()));
        state.ResumeTiming();
        journalWindow()->statistics()->showStats(fresh);
        QApplication::processEvents();
    }
}

// "Exporteren als CSV…" of the whole list: every line read into its date, kind, cards and
// remark and written as a row (the list read beforehand, as the window holds it).
void ExportCsv(benchmark::State& state) {
    WriteJournal(kLong);
    const ListLines lines = decodeListBytes(ReadDecodeOnce(kListFileName)).lines;
    for (auto _ : state) benchmark::DoNotOptimize(journalCsv(lines).constData());
    state.counters["lines"] = double(lines.size());
    QFile::remove(kListFileName);
}

}  // namespace

#define ZIRNA_LIST_BENCH(name, floor, subject) \
    BENCHMARK(floor)->Name(name "/floor")->Unit(benchmark::kMillisecond); \
    BENCHMARK(subject)->Name(name "/subject")->Unit(benchmark::kMillisecond)

// The first End of a fresh start is timed in the program itself (bench/startup_bench.cpp);
// here the list is opened again after its file changed.
ZIRNA_LIST_BENCH("list_reopen", ReadAndDecode<kLong>, OpenList<kLong>);
ZIRNA_LIST_BENCH("list_fill", ReadAndDecode<kLong>, FillOneKind<kLong>);
ZIRNA_LIST_BENCH("list_save", ReadDecodeWriteBothDurable, Save);
ZIRNA_LIST_BENCH("list_delete", ReadDecodeWriteBothDurable, DeleteOne);
ZIRNA_LIST_BENCH("list_search_card", ReadAndDecode<kLong>, SearchCard<kLong>);
ZIRNA_LIST_BENCH("list_search_text", ReadAndDecode<kLong>, SearchText<kLong>);
ZIRNA_LIST_BENCH("list_stats", ReadAndDecode<kLong>, statistics<kLong>);
ZIRNA_LIST_BENCH("list_csv", ReadAndDecode<kLong>, ExportCsv);
// A million lines.
ZIRNA_LIST_BENCH("list_reopen_1m", ReadAndDecode<kMillion>, OpenList<kMillion>);
ZIRNA_LIST_BENCH("list_fill_1m", ReadAndDecode<kMillion>, FillOneKind<kMillion>);
ZIRNA_LIST_BENCH("list_search_card_1m", ReadAndDecode<kMillion>, SearchCard<kMillion>);
ZIRNA_LIST_BENCH("list_search_text_1m", ReadAndDecode<kMillion>, SearchText<kMillion>);
ZIRNA_LIST_BENCH("list_stats_1m", ReadAndDecode<kMillion>, statistics<kMillion>);
