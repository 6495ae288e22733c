#pragma once
// The short run that the tests make of every benchmark (ZIRNA_BENCH_SMOKE=1): each figure once,
// on a small journal, so that a benchmark that no longer builds or runs fails the tests. Its
// figures mean nothing; scripts/bench.sh makes the full runs.

#include <cstdlib>

inline bool SmokeRun() {
    const char* v = std::getenv("ZIRNA_BENCH_SMOKE");
    return v != nullptr && *v != '\0' && *v != '0';
}

// The lines of a benchmark's journal: the full count, or a few hundred in a smoke run.
inline int JournalLines(int full) { return SmokeRun() ? 300 : full; }
