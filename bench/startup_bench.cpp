// Start-up time and memory: the program to its first paint against a minimal Qt window, both
// whole processes, alternating in one run.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

// Runs the program to its end; returns its peak resident memory in KiB (0 on failure).
long RunOnce(const char* path) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return usage.ru_maxrss;
}

void Measure(benchmark::State& state, const char* path) {
    long maxRss = 0;
    for (auto _ : state) {
        const long rss = RunOnce(path);
        if (rss == 0) {
            state.SkipWithError("the program did not run to its first paint");
            return;
        }
        maxRss = std::max(maxRss, rss);
    }
    state.counters["peak_rss_kib"] = double(maxRss);
}

void StartupFloor(benchmark::State& state) { Measure(state, MINIMAL_WINDOW_PATH); }
void StartupSubject(benchmark::State& state) { Measure(state, ZIRNA_FIRSTPAINT_PATH); }

}  // namespace

BENCHMARK(StartupFloor)->Name("startup/floor")->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK(StartupSubject)->Name("startup/subject")->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();
BENCHMARK_MAIN();
