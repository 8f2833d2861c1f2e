// Start-up time: the game from process start to its first presented menu frame, against a bare
// SDL program that opens the same window and presents one frame. Both run the same way (the same
// video driver), several times; prints both medians and their ratio.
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
static double RunOnce(const std::vector<std::string>& argv) {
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
    if (FILE* f = std::fopen(report.c_str(), "r")) {
        if (std::fscanf(f, "%lf", &presented) != 1) presented = -1;
        std::fclose(f);
    }
    std::remove(report.c_str());
    if (presented < start) {
        std::fprintf(stderr, "%s did not report its first presented frame\n", argv[0].c_str());
        std::exit(1);
    }
    return presented - start;
}

static double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 9;
    std::string data = "/tmp/vaultry-bench-startup";
    std::vector<double> bare, game;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(RunOnce({BARE}));
        game.push_back(RunOnce({GAME, "--data-dir", data}));
    }
    double b = Median(bare), g = Median(game);
    std::printf("bare SDL window: median %.1f ms\n", b);
    std::printf("game to menu:    median %.1f ms\n", g);
    std::printf("ratio:           %.2f\n", g / b);
    return 0;
}
