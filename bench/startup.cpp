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

static double RunOnce(const std::vector<std::string>& argv) {
    auto start = std::chrono::steady_clock::now();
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
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", argv[0].c_str(), status);
        std::exit(1);
    }
    return ms;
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
