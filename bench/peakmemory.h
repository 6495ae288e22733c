#pragma once
// Prints this process's peak resident memory ("VmHWM: N kB") on standard output. The start-up
// benchmark reads it from its child: the rusage of a forked child also counts the memory the
// parent had at the fork, which says nothing about the program started.

#include <cstdio>

inline void ReportPeakMemory() {
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (line[0] == 'V' && line[1] == 'm' && line[2] == 'H' && line[3] == 'W')
                std::fputs(line, stdout);
        std::fclose(f);
    }
    std::fflush(stdout);
}
