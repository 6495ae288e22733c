#pragma once
// Prints this process's peak resident memory ("VmHWM: N kB") and its resident memory now
// ("VmRSS: N kB") on standard output. The start-up
// benchmark reads it from its child: the rusage of a forked child also counts the memory the
// parent had at the fork, which says nothing about the program started.

#include <cstdio>
#include <cstring>

inline void ReportPeakMemory() {
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::strncmp(line, "VmHWM:", 6) == 0 || std::strncmp(line, "VmRSS:", 6) == 0)
                std::fputs(line, stdout);
        std::fclose(f);
    }
    std::fflush(stdout);
}
