// The list window and saving with a long journal (100,000 lines, about 5 MB, all three kinds):
// showing the list, narrowing it to one kind, a keystroke in the find bar, the card statistics,
// a save and deleting one line, each against the
// least such an operation must do: reading and decoding the same file once, and for a save or
// a delete also writing the list file and the backup.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QStringDecoder>

#include "core/base/seams.h"
#include "core/journal/listfile.h"
#include "core/journal/savespread.h"
#include "core/spreads/spreadstate.h"
#include "ui/journal/findbar.h"
#include "support/program.h"
#include "ui/journal/journalwindow.h"

namespace {

constexpr int kLines = 100000;

// Answers every question with OK and every input box with a short remark.
class AlwaysOk : public Prompts {
public:
    void message(const QString&) override {}
    bool confirm(const QString&, const QString&, Icon) override { return true; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return QStringLiteral("nog een vraag");
    }
};

QByteArray Journal() {
    static const char* words[] = {"liefde", "werk", "gezondheid", "reis", "familie", "geld",
                                  "verhuizing", "vriendschap", "studie", "tuin"};
    QByteArray out;
    out.reserve(kLines * 52);
    for (int i = 0; i < kLines; ++i) {
        const QByteArray date = QByteArray::number(10 + i % 18) + ".feb.24";
        const QByteArray remark = QByteArray("vraag ") + QByteArray::number(i) + " over " +
                                  words[i % 10] + (i % 7 == 0 ? " \xC3\xAB" : "");
        switch (i % 3) {
            case 0: out += date + " (" + remark + ") / 01 05 72\r\n"; break;
            case 1: out += date + " *(" + remark + ") / 05 12 40 17 52\r\n"; break;
            default: out += date + " #(" + remark + ") / 00 04 00 01 02 03 00 05 00\r\n"; break;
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

// The list file read and its text decoded, once; the bytes read.
QByteArray ReadDecodeOnce() {
    QFile f(kListFileName);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QStringDecoder dec(QStringConverter::Utf8);
    const QString text = dec.decode(bytes);
    benchmark::DoNotOptimize(text.constData());
    return bytes;
}

// The floor: the file read and its text decoded, once.
void ReadAndDecode(benchmark::State& state) {
    WriteJournal();
    for (auto _ : state) benchmark::DoNotOptimize(ReadDecodeOnce().constData());
    state.counters["bytes"] = double(QFile(kListFileName).size());
    QFile::remove(kListFileName);
}

// The floor of a save and a delete: the file read and decoded once, and the list written to the
// list file and to the backup, as each of them must do, with plain writes over the old files.
void ReadDecodeWriteBothPlain(benchmark::State& state) {
    WriteJournal();
    for (auto _ : state) {
        const QByteArray bytes = ReadDecodeOnce();
        for (const QString& name : {kListFileName, kBackupFileName}) {
            QFile out(name);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
                state.SkipWithError("the files could not be written");
                break;
            }
        }
    }
    QFile::remove(kListFileName);
    QFile::remove(kBackupFileName);
}

// Not a floor: the least a save or a delete can do without giving up safety. Both files are
// written whole (the backup holds the new list too) and each is made durable before it
// replaces the old one; the program has the same writes to do.
void ReadDecodeWriteBoth(benchmark::State& state) {
    WriteJournal();
    for (auto _ : state) {
        const QByteArray bytes = ReadDecodeOnce();
        QString error;
        if (!WriteWholeFile(kListFileName, bytes, &error) ||
            !WriteWholeFile(kBackupFileName, bytes, &error)) {
            state.SkipWithError("the files could not be written");
            break;
        }
    }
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
void ShowList(benchmark::State& state) {
    WriteJournal();
    Program program;
    for (auto _ : state) {
        journalWindow()->ShowSavedList();
        QApplication::processEvents();
    }
}

void FillOneKind(benchmark::State& state) {
    WriteJournal();
    Program program;
    journalWindow()->ShowSavedList();
    journalWindow()->SetKinds(false, true, false);
    for (auto _ : state) {
        journalWindow()->FillSavedList();
        QApplication::processEvents();
    }
}

// A save from the main window's kind of spread, the list window closed: read, append, write
// the list and the backup (each made durable before it replaces the old file).
void Save(benchmark::State& state) {
    WriteJournal();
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
    WriteJournal();
    Program program;
    journalWindow()->ShowSavedList();
    QApplication::processEvents();
    for (auto _ : state) {
        journalWindow()->SelectPlace(kLines / 2);
        journalWindow()->deleteSelection();
        QApplication::processEvents();
    }
}

// One keystroke in the find bar over the whole list, typed and taken back in turn: each
// narrows the 100,000 lines anew.
void Keystrokes(benchmark::State& state, const QString& shorter, const QString& longer) {
    WriteJournal();
    Program program;
    journalWindow()->ShowSavedList();
    journalWindow()->OpenFind();
    QLineEdit* field = journalWindow()->findBar->edZoek;
    field->setText(shorter);
    QApplication::processEvents();
    bool more = true;
    for (auto _ : state) {
        field->setText(more ? longer : shorter);
        more = !more;
        QApplication::processEvents();
    }
    state.counters["shown"] = journalWindow()->LineCount();
}

// Card 4 (in every nine-card line), then card 40 (in every five-card line).
void SearchCard(benchmark::State& state) { Keystrokes(state, "4", "40"); }
// Remark text: "rei" and "reis" (a tenth of the lines), case and accents ignored.
void SearchText(benchmark::State& state) { Keystrokes(state, "rei", "reis"); }

// The card statistics of the whole list, counted and drawn again.
void Statistics(benchmark::State& state) {
    WriteJournal();
    Program program;
    journalWindow()->ShowSavedList();
    journalWindow()->ShowStatistics();
    QApplication::processEvents();
    for (auto _ : state) {
        journalWindow()->ShowStatistics();
        QApplication::processEvents();
    }
}

}  // namespace

BENCHMARK(ReadAndDecode)->Name("list_show/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(ShowList)->Name("list_show/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Name("list_fill/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(FillOneKind)->Name("list_fill/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDecodeWriteBothPlain)->Name("list_save/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Save)->Name("list_save/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDecodeWriteBoth)->Name("list_save/least")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDecodeWriteBothPlain)->Name("list_delete/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteOne)->Name("list_delete/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadDecodeWriteBoth)->Name("list_delete/least")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Name("list_search_card/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchCard)->Name("list_search_card/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Name("list_search_text/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(SearchText)->Name("list_search_text/subject")->Unit(benchmark::kMillisecond);
BENCHMARK(ReadAndDecode)->Name("list_stats/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Statistics)->Name("list_stats/subject")->Unit(benchmark::kMillisecond);
