// Start-up time and memory, each run a whole process that quits from its first paint:
// - startup: the program against a plain window with the main window's widgets (its floor),
//   and against a bare window of 20 labels (for information);
// - startup_2x: the program on a screen of two device pixels per layout pixel
//   (QT_SCALE_FACTOR=2), where it draws the cards' large pictures, against the plain window at
//   the same scale (which stretches the small ones);
// - startup_cp1252, startup_utf8: the program with a journal of 100,000 lines in its folder,
//   in Windows-1252 and in UTF-8, against the program in a folder without one;
// - list_show, list_show_1m: the first End after the start, from the key event until the list
//   window has painted, on 100,000 and on a million lines (what the user waits for), against
//   reading and decoding the same file once; list_memory_1m: the program's memory then.
// Every run starts in a folder of its own, never the one the benchmark is started in. The
// starts are run in pairs with their floors, one right after the other (PairedStarts).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QElapsedTimer>

#include "readdecode.h"
#include "smoke.h"

namespace {

const int kJournalLines = JournalLines(100000);

struct Run {
    long peakKib = 0;        // the peak resident memory it reports of itself; 0: it failed
    long rssKib = 0;         // its resident memory at its end (the window shown)
    double cpuSeconds = 0;   // user and system time of the process
    double wallSeconds = 0;  // from the fork to its end
    double firstEndSeconds = -1;  // the End key until the list was painted, where it says so
};

// Runs the program in the folder to its end.
Run RunOnce(const char* path, const char* arg, const std::string& folder, const char* scale) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    int out[2];
    if (pipe(out) != 0) return run;
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return run;
    }
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        if (chdir(folder.c_str()) != 0) _exit(126);
        if (scale != nullptr) setenv("QT_SCALE_FACTOR", scale, 1);
        execl(path, path, arg, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) / 1e6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    const auto at = text.find("VmHWM:");
    if (at != std::string::npos) run.peakKib = std::strtol(text.c_str() + at + 6, nullptr, 10);
    const auto now = text.find("VmRSS:");
    if (now != std::string::npos) run.rssKib = std::strtol(text.c_str() + now + 6, nullptr, 10);
    const auto end = text.find("FirstEnd:");
    if (end != std::string::npos)
        run.firstEndSeconds = double(std::strtoll(text.c_str() + end + 9, nullptr, 10)) / 1e6;
    return run;
}

// A journal as years of use leave it: all three kinds, short remarks, some with an accent.
std::string Journal(bool utf8, int lines = kJournalLines) {
    static const char* words[] = {"liefde", "werk", "reis", "geld", "tuin",
                                  "huis",   "zoon", "baan", "rust", "plan"};
    const std::string e = utf8 ? "\xC3\xAB" : "\xEB";  // e with diaeresis
    std::string out;
    out.reserve(std::size_t(lines) * 44);
    for (int i = 0; i < lines; ++i) {
        const std::string date = std::to_string(10 + i % 18) + ".feb.24";
        std::string remark = std::string(words[i % 10]) + " " + std::to_string(i % 1000);
        if (i % 5 == 0) remark += " zo" + e;
        switch (i % 3) {
            case 0:
                out += date + " (" + remark + ") / 01 05 72\r\n";
                break;
            case 1:
                out += date + " *(" + remark + ") / 05 12 40 17 52\r\n";
                break;
            default:
                out += date + " #(" + remark + ") / 00 04 00 01 02 03 00 05 00\r\n";
                break;
        }
    }
    return out;
}

// The folders the runs start in: one without a list file and one with each journal. Removed
// when the benchmark ends.
struct Folders {
    std::string none, cp1252, utf8, million;
    std::size_t cp1252Bytes = 0, utf8Bytes = 0, millionBytes = 0;

    Folders() {
        char pattern[] = "/tmp/zirna-startup-XXXXXX";
        const char* root = mkdtemp(pattern);
        if (root == nullptr) return;
        root_ = root;
        none = MakeFolder("none", nullptr, nullptr);
        const std::string a = Journal(false);
        const std::string u = Journal(true);
        cp1252 = MakeFolder("cp1252", &a, &cp1252Bytes);
        utf8 = MakeFolder("utf8", &u, &utf8Bytes);
        const std::string m = Journal(true, JournalLines(1000000));
        million = MakeFolder("million", &m, &millionBytes);
    }
    ~Folders() {
        std::error_code ec;
        if (!root_.empty()) std::filesystem::remove_all(root_, ec);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

private:
    std::string MakeFolder(const char* name, const std::string* journal, std::size_t* bytes) {
        const std::string folder = root_ + "/" + name;
        std::filesystem::create_directory(folder);
        if (journal != nullptr) {
            std::ofstream(folder + "/ZirnaCards.txt", std::ios::binary) << *journal;
            *bytes = journal->size();
        }
        return folder;
    }
    std::string root_;
};

const Folders& TheFolders() {
    static const Folders folders;
    return folders;
}

// What the runs of a benchmark report beside their times: the most memory any of them held,
// and their wall time.
struct RunTotals {
    long maxRss = 0, maxNow = 0;
    double wall = 0;
    void add(const Run& run) {
        wall += run.wallSeconds;
        maxRss = std::max(maxRss, run.peakKib);
        maxNow = std::max(maxNow, run.rssKib);
    }
    void report(benchmark::State& state) const {
        state.counters["peak_rss_kib"] = double(maxRss);
        state.counters["rss_kib"] = double(maxNow);
        state.counters["wall_ms"] = benchmark::Counter(wall * 1000, benchmark::Counter::kAvgIterations);
    }
};

// The time of a run is the processor time the started process used (user and system): a
// start does all its work on the processor and waits for nothing, and on a busy machine the
// wall time mostly measures the other work. The wall time is shown beside it.
// firstEnd: the time of a run is instead the wait for the list it reports (the End key until the
// list window has painted).
void Measure(benchmark::State& state, const char* path, const char* arg,
             const std::string& folder, const char* scale = nullptr, bool firstEnd = false) {
    if (folder.empty()) {
        state.SkipWithError("no folder to start in");
        return;
    }
    RunTotals totals;
    for (auto _ : state) {
        const Run run = RunOnce(path, arg, folder, scale);
        if (run.peakKib == 0 || (firstEnd && run.firstEndSeconds < 0)) {
            state.SkipWithError("the program did not run to its first paint");
            return;
        }
        state.SetIterationTime(firstEnd ? run.firstEndSeconds : run.cpuSeconds);
        totals.add(run);
    }
    totals.report(state);
}

// A start measured against its floor, run in pairs: each run of the one right after a run of
// the other, taking turns at going first. The machine's speed drifts by a tenth and more over a
// few seconds (other work, the clock's pace); two runs a moment apart meet the same machine, so
// the drift falls out of their ratio. Each of the two benchmarks reports its own runs; whichever
// of them comes to a repetition first makes that repetition's pairs.
struct Start {
    const char* path;
    const char* arg;
    const std::string Folders::*folder;
    const char* scale;
};

class PairedStarts {
public:
    PairedStarts(Start floor, Start subject) : starts_{floor, subject} {}

    // The runs of one side (0 floor, 1 subject) for the next repetition of that side; empty
    // when a run failed.
    std::vector<Run> next(int side, int iterations) {
        const std::size_t repetition = taken_[side]++;
        while (batches_.size() <= repetition) batches_.push_back(runPairs(iterations));
        return batches_[repetition][side];
    }

private:
    std::array<std::vector<Run>, 2> runPairs(int iterations) const {
        std::array<std::vector<Run>, 2> runs;
        for (int i = 0; i < iterations; ++i) {
            for (int k = 0; k < 2; ++k) {
                const int side = (i + k) % 2;
                const Start& s = starts_[side];
                const Run run = RunOnce(s.path, s.arg, TheFolders().*s.folder, s.scale);
                if (run.peakKib == 0) return {};
                runs[side].push_back(run);
            }
        }
        return runs;
    }

    std::array<Start, 2> starts_;
    std::vector<std::array<std::vector<Run>, 2>> batches_;
    std::size_t taken_[2] = {0, 0};
};

void MeasurePaired(benchmark::State& state, PairedStarts& pair, int side) {
    if (TheFolders().none.empty()) {
        state.SkipWithError("no folder to start in");
        return;
    }
    const std::vector<Run> runs = pair.next(side, int(state.max_iterations));
    if (runs.size() != std::size_t(state.max_iterations)) {
        state.SkipWithError("the program did not run to its first paint");
        return;
    }
    RunTotals totals;
    std::size_t i = 0;
    for (auto _ : state) {
        const Run& run = runs[i++];
        state.SetIterationTime(run.cpuSeconds);
        totals.add(run);
    }
    totals.report(state);
}

const Start kPlainWindow{MINIMAL_WINDOW_PATH, nullptr, &Folders::none, nullptr};
const Start kNoJournal{ZIRNA_FIRSTPAINT_PATH, nullptr, &Folders::none, nullptr};

PairedStarts& StartupPair() {
    static PairedStarts pair(kPlainWindow, kNoJournal);
    return pair;
}
PairedStarts& Startup2xPair() {
    static PairedStarts pair({MINIMAL_WINDOW_PATH, nullptr, &Folders::none, "2"},
                             {ZIRNA_FIRSTPAINT_PATH, nullptr, &Folders::none, "2"});
    return pair;
}
PairedStarts& Cp1252Pair() {
    static PairedStarts pair(kNoJournal, {ZIRNA_FIRSTPAINT_PATH, nullptr, &Folders::cp1252, nullptr});
    return pair;
}
PairedStarts& Utf8Pair() {
    static PairedStarts pair(kNoJournal, {ZIRNA_FIRSTPAINT_PATH, nullptr, &Folders::utf8, nullptr});
    return pair;
}

void PlainWindow(benchmark::State& state) { MeasurePaired(state, StartupPair(), 0); }
void NoJournal(benchmark::State& state) { MeasurePaired(state, StartupPair(), 1); }
void BareWindow(benchmark::State& state) {
    Measure(state, MINIMAL_WINDOW_PATH, "--bare", TheFolders().none);
}
void PlainWindow2x(benchmark::State& state) { MeasurePaired(state, Startup2xPair(), 0); }
void NoJournal2x(benchmark::State& state) { MeasurePaired(state, Startup2xPair(), 1); }
void Cp1252Floor(benchmark::State& state) { MeasurePaired(state, Cp1252Pair(), 0); }
void Cp1252Journal(benchmark::State& state) {
    MeasurePaired(state, Cp1252Pair(), 1);
    state.counters["journal_bytes"] = double(TheFolders().cp1252Bytes);
}
void Utf8Floor(benchmark::State& state) { MeasurePaired(state, Utf8Pair(), 0); }
void Utf8Journal(benchmark::State& state) {
    MeasurePaired(state, Utf8Pair(), 1);
    state.counters["journal_bytes"] = double(TheFolders().utf8Bytes);
}

// A million lines shown (the end key at the first paint) against the same file read and
// decoded once by a bare window.
void MillionShown(benchmark::State& state) {
    Measure(state, ZIRNA_FIRSTPAINT_PATH, "--open-list", TheFolders().million);
    state.counters["journal_bytes"] = double(TheFolders().millionBytes);
}
void MillionRead(benchmark::State& state) {
    Measure(state, MINIMAL_WINDOW_PATH, "--read-journal", TheFolders().million);
}

// The first End of a fresh start, timed by the program from the key to the painted list.
void FirstEnd(benchmark::State& state) {
    Measure(state, ZIRNA_FIRSTPAINT_PATH, "--open-list", TheFolders().utf8, nullptr, true);
}
void FirstEndMillion(benchmark::State& state) {
    Measure(state, ZIRNA_FIRSTPAINT_PATH, "--open-list", TheFolders().million, nullptr, true);
}

// Their floor: the same file read and decoded once, here.
template <const std::string Folders::*folder>
void ReadAndDecodeIn(benchmark::State& state) {
    const QString name = QString::fromStdString(TheFolders().*folder + "/ZirnaCards.txt");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        benchmark::DoNotOptimize(ReadDecodeText(name).constData());
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}

void Register(const char* name, void (*fn)(benchmark::State&), int iterations = 20) {
    benchmark::RegisterBenchmark(name, fn)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(SmokeRun() ? 1 : iterations)
        ->UseManualTime();
}

}  // namespace

int main(int argc, char** argv) {
    TheFolders();  // the journals are written before any run is timed
    Register("startup/floor", PlainWindow);
    Register("startup/subject", NoJournal);
    Register("startup/bare", BareWindow);
    Register("startup_2x/floor", PlainWindow2x);
    Register("startup_2x/subject", NoJournal2x);
    Register("startup_cp1252/floor", Cp1252Floor);
    Register("startup_cp1252/subject", Cp1252Journal);
    Register("startup_utf8/floor", Utf8Floor);
    Register("startup_utf8/subject", Utf8Journal);
    Register("list_memory_1m/floor", MillionRead, 5);
    Register("list_memory_1m/subject", MillionShown, 5);
    Register("list_show/floor", ReadAndDecodeIn<&Folders::utf8>, 5);
    Register("list_show/subject", FirstEnd, 5);
    Register("list_show_1m/floor", ReadAndDecodeIn<&Folders::million>, 5);
    Register("list_show_1m/subject", FirstEndMillion, 5);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
