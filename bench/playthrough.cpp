// The whole demo as `vaultry --headless --sim-time --autoplay` plays it (Play on the main menu, then
// all thirty walkthroughs, no pacing), from a fresh data folder: wall time, simulated time, their
// ratio and the peak resident memory. A walkthrough that fails ends the run with status 1.
#include <SDL.h>
#include <sys/resource.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include "app/Game.h"
#include "app/Script.h"
#include "platform/log/Log.h"

using namespace Vaultry::App;
using Clock = std::chrono::steady_clock;

namespace {

constexpr long kMaxFrames = 60L * 60 * 60; // an hour simulated; the demo takes minutes

struct Args {
    std::string assetDir = VAULTRY_ASSET_DIR;
    int width = 540, height = 960; // the game's default window
    std::uint64_t seed = 1;
};

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr, "bench_playthrough: %s\nusage: bench_playthrough [--size WxH] [--seed N] [--asset-dir DIR]\n", problem.c_str());
    std::exit(2);
}

Args ParseArgs(int argc, char** argv) {
    Args a;
    for (int i = 1; i < argc; ++i) {
        std::string s = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Usage(s + " needs a value");
            return argv[++i];
        };
        char tail = 0;
        if (s == "--asset-dir") a.assetDir = value();
        else if (s == "--size") {
            std::string v = value();
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64)
                Usage("--size takes WxH (at least 64x64), got '" + v + "'");
            a.width = w;
            a.height = h;
        } else if (s == "--seed") {
            std::string v = value();
            unsigned long long n = 0;
            if (v.empty() || v[0] == '-' || std::sscanf(v.c_str(), "%llu%c", &n, &tail) != 1)
                Usage("--seed takes a whole number, got '" + v + "'");
            a.seed = n;
        } else Usage("unknown argument '" + s + "'");
    }
    return a;
}

struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaultry-playthrough-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("bench_playthrough: mkdtemp");
            std::exit(1);
        }
        path = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// Peak resident set in KiB: the kernel's high-water mark, else getrusage's.
long PeakRssKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

} // namespace

int main(int argc, char** argv) {
    Args args = ParseArgs(argc, argv);
    TempDir data;
    Options o;
    o.assetDir = args.assetDir;
    o.dataDir = data.path.string();
    o.headless = true;
    o.simTime = true;
    o.autoplay = true;
    o.seed = args.seed;
    o.width = args.width;
    o.height = args.height;

    // The rooms' own log lines (thousands over the demo) are dropped; warnings and errors still show.
    Platform::Log::SetSink([](Platform::LogType type, const std::string& text, const std::string&) {
        if (type != Platform::LogType::Log) std::fprintf(stderr, "[%s] %s\n", Platform::ToString(type), text.c_str());
    });

    int status = 0;
    double wallSeconds = 0, simSeconds = 0;
    long frames = 0;
    size_t commands = 0;
    {
        auto t0 = Clock::now();
        // Game::Run() with --autoplay shows a failure and carries on; here it must end the run, so
        // the demo is stepped by a runner of our own at the same point of the frame. It is declared
        // first so that it outlives the game whose frame hook calls it.
        std::unique_ptr<ScriptRunner> script;
        auto game = std::make_shared<Game>(o);
        script = std::make_unique<ScriptRunner>(game->AutoplayScript(), *game);
        script->SetPace(0);
        commands = script->Size();
        game->GetEngine().onFrameStart.push_back([&script] { script->Step(); });
        game->Start();
        bool quit = false;
        while (script->CurrentStatus() == ScriptRunner::Status::Running && frames < kMaxFrames) {
            if (!game->Frame()) {
                quit = true;
                break;
            }
            ++frames;
        }
        wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        simSeconds = game->GameTime();
        if (script->CurrentStatus() == ScriptRunner::Status::Failed) {
            std::fprintf(stderr, "bench_playthrough: the walkthrough failed after %.1f simulated seconds: %s\n", simSeconds,
                         script->FailureMessage().c_str());
            status = 1;
        } else if (quit) {
            std::fprintf(stderr, "bench_playthrough: the game quit at command %zu of %zu\n", script->Position(), commands);
            status = 1;
        } else if (script->CurrentStatus() == ScriptRunner::Status::Running) {
            std::fprintf(stderr, "bench_playthrough: the walkthrough had not ended after %ld frames (command %zu of %zu)\n",
                         frames, script->Position(), commands);
            status = 1;
        }
    }
    SDL_Quit();
    if (status) return status;

    std::printf("playthrough, headless %dx%d, simulated clock, seed %llu: %zu script commands, %ld frames\n",
                args.width, args.height, static_cast<unsigned long long>(args.seed), commands, frames);
    std::printf("wall time:            %8.2f s  (%.2f ms per frame)\n", wallSeconds, 1000.0 * wallSeconds / frames);
    std::printf("simulated time:       %8.2f s\n", simSeconds);
    std::printf("simulated / wall:     %8.2f x\n", simSeconds / wallSeconds);
    std::printf("peak resident memory: %8.1f MiB\n", PeakRssKiB() / 1024.0);
    return 0;
}
