// Start-up time: the game from process start to its first presented menu frame, against a bare
// SDL program that opens the same window and presents one frame. Both run the same way (the same
// video driver, the software renderer), several times, the game warm (its raster cache filled by
// the run before) and cold (an empty data folder); prints the medians, the peak memory at that
// frame and the ratios.
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "presented.h"

// Milliseconds from the fork to the child's first presented frame (what it reports); the child
// runs to its end, but its teardown is not counted.
struct Run {
    double ms;
    long kb;
    bool gl; // an OpenGL driver was mapped into the process at that frame
};

static Run RunOnce(const std::vector<std::string>& argv) {
    const std::string report = "/tmp/vaultry-bench-presented-" + std::to_string(getpid());
    std::remove(report.c_str());
    setenv("BENCH_PRESENTED_FILE", report.c_str(), 1);
    const double start = MonotonicMs();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", argv[0].c_str(), status);
        std::exit(1);
    }
    double presented = -1;
    long kb = -1;
    int gl = 0;
    if (FILE* f = std::fopen(report.c_str(), "r")) {
        if (std::fscanf(f, "%lf %ld %d", &presented, &kb, &gl) != 3) presented = -1;
        std::fclose(f);
    }
    std::remove(report.c_str());
    if (presented < start) {
        std::fprintf(stderr, "%s did not report its first presented frame\n", argv[0].c_str());
        std::exit(1);
    }
    return {presented - start, kb, gl != 0};
}

static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

static int WithGl(const std::vector<Run>& runs) {
    return static_cast<int>(std::count_if(runs.begin(), runs.end(), [](const Run& r) { return r.gl; }));
}

static double MedianMs(const std::vector<Run>& runs) {
    std::vector<double> v;
    for (auto& r : runs) v.push_back(r.ms);
    return Median(v);
}
static double MedianMb(const std::vector<Run>& runs) {
    std::vector<double> v;
    for (auto& r : runs) v.push_back(r.kb / 1024.0);
    return Median(v);
}

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 9;
    const std::string warmData = "/tmp/vaultry-bench-startup", coldData = "/tmp/vaultry-bench-startup-cold";
    std::vector<Run> bare, warm, cold, automatic;
    RunOnce({GAME, "--data-dir", warmData, "--renderer", "software"}); // fills the raster cache
    for (int i = 0; i < runs; ++i) {
        bare.push_back(RunOnce({BARE}));
        warm.push_back(RunOnce({GAME, "--data-dir", warmData, "--renderer", "software"}));
        std::system(("rm -rf " + coldData).c_str());
        cold.push_back(RunOnce({GAME, "--data-dir", coldData, "--renderer", "software"}));
        automatic.push_back(RunOnce({GAME, "--data-dir", warmData, "--renderer", "auto"}));
    }
    double b = MedianMs(bare), w = MedianMs(warm), c = MedianMs(cold);
    double bm = MedianMb(bare), wm = MedianMb(warm), cm = MedianMb(cold);
    std::printf("bare SDL window:     median %6.1f ms, peak memory %5.1f MB\n", b, bm);
    std::printf("game to menu, warm:  median %6.1f ms, peak memory %5.1f MB\n", w, wm);
    std::printf("game to menu, cold:  median %6.1f ms, peak memory %5.1f MB\n", c, cm);
    std::printf("game to menu, auto:  median %6.1f ms, peak memory %5.1f MB (renderer chosen by the game)\n",
                MedianMs(automatic), MedianMb(automatic));
    std::printf("OpenGL driver mapped at the first frame: bare %d, warm %d, cold %d, auto %d of %d runs\n",
                WithGl(bare), WithGl(warm), WithGl(cold), WithGl(automatic), runs);
    std::printf("ratio warm: %.2f  ratio cold: %.2f  (target <= 1.2)\n", w / b, c / b);
    std::printf("memory over the bare window: warm %+.1f MB, cold %+.1f MB  (target <= +25)\n", wm - bm, cm - bm);
    return 0;
}
