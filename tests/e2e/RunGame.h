#pragma once
// Runs the real game binary as a separate process, the way a player or a script starts it.
#include <fcntl.h>
#include <poll.h>
#include <cerrno>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace TestHelpers {

struct GameRun {
    int exitCode = -1; // -1 when killed by a signal
    int signal = 0;
    std::string out, err;
};

inline std::string GameBinary() { return VAULTRY_BINARY_DIR "/app/vaultry"; }

// Runs the game with these arguments; `inChild` runs in the child before exec (limits, fds). Its
// output goes through pipes, so that limits on file sizes in the child never touch it.
inline GameRun RunGame(const std::vector<std::string>& args, const std::function<void()>& inChild = {}) {
    int outPipe[2], errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(outPipe[1], 1);
        dup2(errPipe[1], 2);
        close(outPipe[0]);
        close(errPipe[0]);
        close(outPipe[1]);
        close(errPipe[1]);
        if (inChild) inChild();
        std::vector<std::string> full = {GameBinary()};
        full.insert(full.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : full) argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    GameRun run;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
    return run;
}

// A short headless run on the simulated clock over this data folder.
inline std::vector<std::string> HeadlessArgs(const std::string& dataDir, int frames = 60) {
    return {"--headless", "--sim-time", "--seed", "1", "--frames", std::to_string(frames), "--data-dir", dataDir};
}

inline int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
    return n;
}

} // namespace TestHelpers
