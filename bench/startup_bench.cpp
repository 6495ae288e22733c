// Start-up time and memory: the program to its first paint against a minimal Qt window, both
// whole processes, alternating in one run.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

// Runs the program to its end; returns the peak resident memory in KiB that it reports of
// itself (0 on failure).
long RunOnce(const char* path) {
    int out[2];
    if (pipe(out) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(path, path, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    close(out[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    const auto at = text.find("VmHWM:");
    return at == std::string::npos ? 0 : std::strtol(text.c_str() + at + 6, nullptr, 10);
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
