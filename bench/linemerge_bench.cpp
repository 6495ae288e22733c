// Joining two versions of a long journal line by line (100,000 lines, about 5 MB each, and a
// million lines, about 50 MB each) that differ in 100 lines spread over the file: reading both,
// comparing them, and the bytes of the joined list, against reading and decoding both files
// once, both held at once; beside it, for information, reading both as the program reads the
// list. A third
// version for putting one run's change onto what others did since.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QStringDecoder>

#include "core/journal/linemerge.h"
#include "core/journal/listfile.h"
#include "core/base/hugepages.h"
#include "readdecode.h"
#include "smoke.h"

#include <random>

namespace {

constexpr int kLong = 100000;
constexpr int kMillion = 1000000;
constexpr int kDiffering = 100;

const QString kOurs = QStringLiteral("ZirnaCards.txt");
const QString kTheirs = QStringLiteral("ZirnaCards.sync-conflict-20261215-101010-ABCDEF1.txt");
const QString kBase = QStringLiteral("base.txt");

QByteArray Line(int i, const char* extra = "") {
    static const char* words[] = {"liefde", "werk", "gezondheid", "reis", "familie", "geld",
                                  "verhuizing", "vriendschap", "studie", "tuin"};
    const QByteArray date = QByteArray::number(10 + i % 18) + ".feb.24";
    const QByteArray remark = QByteArray("vraag ") + QByteArray::number(i) + " over " +
                              words[i % 10] + extra + (i % 7 == 0 ? " \xC3\xAB" : "");
    switch (i % 3) {
        case 0: return date + " (" + remark + ") / 01 05 72\r\n";
        case 1: return date + " *(" + remark + ") / 05 12 40 17 52\r\n";
        default: return date + " #(" + remark + ") / 00 04 00 01 02 03 00 05 00\r\n";
    }
}

// Ours, theirs and their common ancestor: from the ancestor, ours lost a third of the
// differing lines and changed another third, theirs gained the rest, at places spread evenly.
int WriteVersions(int full) {
    const int lines = JournalLines(full);
    static int written = 0;
    if (written == lines) return lines;
    QByteArray base, ours, theirs;
    for (QByteArray* b : {&base, &ours, &theirs}) b->reserve(qsizetype(lines) * 56);
    const int step = lines / kDiffering;
    for (int i = 0; i < lines; ++i) {
        const QByteArray line = Line(i);
        base += line;
        const int k = i % step == step / 2 ? (i / step) % 3 : -1;
        if (k != 0) ours += k == 1 ? Line(i, " (anders)") : line;
        theirs += line;
        if (k == 2) theirs += Line(i, " (nieuw)");
    }
    for (const auto& [name, bytes] : {std::pair{kBase, &base}, {kOurs, &ours}, {kTheirs, &theirs}}) {
        QFile f(name);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(*bytes);
    }
    written = lines;
    return lines;
}


// The floor: both files read and their text decoded once, both texts held at once (a join
// needs both).
template <int lines>
void ReadBoth(benchmark::State& state) {
    WriteVersions(lines);
    for (auto _ : state) {
        const QString ours = ReadDecodeText(kOurs), theirs = ReadDecodeText(kTheirs);
        benchmark::DoNotOptimize(ours.constData());
        benchmark::DoNotOptimize(theirs.constData());
    }
}

// Both read by the program's reader, as every change of the list reads it: what a join cannot
// do without (shown beside the floor, for information).
template <int lines>
void ReadBothAsTheProgram(benchmark::State& state) {
    WriteVersions(lines);
    for (auto _ : state) {
        const ListRead ours = readListFile(kOurs), theirs = readListFile(kTheirs);
        benchmark::DoNotOptimize(ours.text.lines.size());
        benchmark::DoNotOptimize(theirs.text.lines.size());
    }
}

// Both read by the program's reader, joined, and the joined list's bytes made.
template <int lines>
void JoinBoth(benchmark::State& state) {
    WriteVersions(lines);
    for (auto _ : state) {
        const ListRead ours = readListFile(kOurs), theirs = readListFile(kTheirs);
        const MergePlan plan = unionMerge(ours.text.lines, theirs.text.lines);
        const ChangedList joined = writeMerged(ours.text, theirs.text, plan);
        benchmark::DoNotOptimize(joined.bytes.size());
    }
}

// "Herstel" on top of another's change: ours' change since the ancestor undone on theirs (the
// ancestor is in memory, as the run keeps it; ours and theirs are read).
template <int lines>
void UndoOnTop(benchmark::State& state) {
    WriteVersions(lines);
    const ListRead base = readListFile(kBase);
    for (auto _ : state) {
        const ListRead ours = readListFile(kOurs), theirs = readListFile(kTheirs);
        const AppliedChange undo = applyChange(ours.text.lines, base.text.lines, theirs.text.lines);
        const ChangedList written = writeMerged(theirs.text, base.text, undo.plan);
        benchmark::DoNotOptimize(written.bytes.size());
    }
}

}  // namespace

#define ZIRNA_MERGE_BENCH(name, floor, subject)                                 \
    BENCHMARK(floor)->Name(name "/floor")->Unit(benchmark::kMillisecond); \
    BENCHMARK(subject)->Name(name "/subject")->Unit(benchmark::kMillisecond)

ZIRNA_MERGE_BENCH("line_merge", ReadBoth<kLong>, JoinBoth<kLong>);
BENCHMARK(ReadBothAsTheProgram<kLong>)->Name("line_merge/least")->Unit(benchmark::kMillisecond);
ZIRNA_MERGE_BENCH("line_undo", ReadBoth<kLong>, UndoOnTop<kLong>);
ZIRNA_MERGE_BENCH("line_merge_1m", ReadBoth<kMillion>, JoinBoth<kMillion>);
BENCHMARK(ReadBothAsTheProgram<kMillion>)->Name("line_merge_1m/least")->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
