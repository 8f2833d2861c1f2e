// The moment a benchmark program has presented its first frame, on the monotonic clock shared by
// every process, written where the parent asked (the file named by $BENCH_PRESENTED_FILE).
#pragma once
#include <time.h>
#include <cstdio>
#include <cstdlib>

inline double MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Peak resident memory so far, in kB (VmHWM), or -1.
inline long PeakResidentKb() {
    long kb = -1;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
        std::fclose(f);
    }
    return kb;
}

// Writes "<monotonic ms> <peak resident kB>".
inline void ReportPresented() {
    const char* file = std::getenv("BENCH_PRESENTED_FILE");
    if (!file) return;
    const double now = MonotonicMs();
    if (FILE* f = std::fopen(file, "w")) {
        std::fprintf(f, "%.3f %ld\n", now, PeakResidentKb());
        std::fclose(f);
    }
}
