// The moment a benchmark program has presented its first frame, on the monotonic clock shared by
// every process, written where the parent asked (the file named by $BENCH_PRESENTED_FILE).
#pragma once
#include <time.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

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

// Whether an OpenGL driver is mapped into this process: the GL dispatch libraries (libGL, libGLX,
// libEGL, libOpenGL) or a driver behind them (Mesa's *_dri.so and gallium, NVIDIA's).
inline bool GlDriverMapped() {
    bool found = false;
    if (FILE* f = std::fopen("/proc/self/maps", "r")) {
        char line[1024];
        while (!found && std::fgets(line, sizeof line, f)) {
            const char* slash = std::strrchr(line, '/');
            if (!slash) continue;
            const char* name = slash + 1;
            for (const char* lib : {"libGL.so", "libGLX", "libEGL", "libOpenGL", "libgallium", "libnvidia-gl"})
                if (std::strncmp(name, lib, std::strlen(lib)) == 0) found = true;
            if (std::strstr(name, "_dri.so")) found = true;
        }
        std::fclose(f);
    }
    return found;
}

// Writes "<monotonic ms> <peak resident kB> <1 if an OpenGL driver is mapped, else 0>".
inline void ReportPresented() {
    const char* file = std::getenv("BENCH_PRESENTED_FILE");
    if (!file) return;
    const double now = MonotonicMs();
    const long kb = PeakResidentKb();
    const int gl = GlDriverMapped() ? 1 : 0;
    if (FILE* f = std::fopen(file, "w")) {
        std::fprintf(f, "%.3f %ld %d\n", now, kb, gl);
        std::fclose(f);
    }
}
