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

inline void ReportPresented() {
    const char* file = std::getenv("BENCH_PRESENTED_FILE");
    if (!file) return;
    if (FILE* f = std::fopen(file, "w")) {
        std::fprintf(f, "%.3f\n", MonotonicMs());
        std::fclose(f);
    }
}
