// Level transitions in the running game, headless on the simulated clock at the reference window
// size: Play on the main menu opens the game screen (which loads level 1), then every following
// level comes through RoomController::CompleteLevel, as when a room is solved: fade to black, the
// next room's sprites are rasterised and the room built, fade back in. Frames come sixty a second
// as in a window; every frame of every transition is timed on the wall clock; a level's load time runs from the request (the tap, the
// completion) to the frame that ends its fade-in with the room in place.
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>
#include "app/Game.h"
#include "app/Script.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "rooms/helpers/RoomController.h"

using namespace Vaultry::App;
using Clock = std::chrono::steady_clock;
using Ms = std::chrono::duration<double, std::milli>;

namespace {

constexpr double kFrameBudgetMs = 1000.0 / 60.0;
constexpr int kLevels = Vaultry::Helpers::RoomController::LastLevelIndex + 1;
constexpr int kMaxTransitionFrames = 1200; // 20 simulated seconds; a transition takes 2

struct Args {
    std::string assetDir = VAULTRY_ASSET_DIR;
    bool perLevel = false;
    int width = 1080, height = 1920;
    std::string ads = "nofill";
    bool headless = false;
};

[[noreturn]] void Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "bench_level-load: %s\nusage: bench_level-load [--per-level] [--size WxH] [--ads fill|nofill|offline] [--headless] [--asset-dir DIR]\n",
                 problem.c_str());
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
        if (s == "--per-level") a.perLevel = true;
        else if (s == "--headless") a.headless = true;
        else if (s == "--asset-dir") a.assetDir = value();
        else if (s == "--size") {
            std::string v = value();
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64)
                Usage("--size takes WxH (at least 64x64), got '" + v + "'");
            a.width = w;
            a.height = h;
        } else if (s == "--ads") {
            a.ads = value();
            if (a.ads != "fill" && a.ads != "nofill" && a.ads != "offline")
                Usage("--ads takes fill, nofill or offline, got '" + a.ads + "'");
        } else Usage("unknown argument '" + s + "'");
    }
    return a;
}

enum class Phase { Before, Load, After }; // before the room is built (menu, fade-out), its frame, the fade-in
const char* PhaseName(Phase p, int level) {
    if (p == Phase::Load) return "room load";
    if (p == Phase::After) return "fade-in";
    return level == 0 ? "menu to game screen" : "fade-out";
}

struct Level {
    std::vector<double> frames; // wall ms of each frame of the transition
    std::vector<Phase> phases;
    std::vector<double> updates; // of each frame, the part before drawing
    double loadMs = 0;         // request to the end of the fade-in
    double loadFrameMs = 0;    // the frame that built the room
    double loadFrameUpdateMs = 0; // of which before drawing: input, ticks, updates, tweens (the load itself)
    size_t Worst() const { return static_cast<size_t>(std::max_element(frames.begin(), frames.end()) - frames.begin()); }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A fresh data folder, so the run starts like a first launch; removed at exit, a failed run included.
std::filesystem::path g_dataDir;
void RemoveDataDir() {
    std::error_code ec;
    if (!g_dataDir.empty()) std::filesystem::remove_all(g_dataDir, ec);
}
void MakeDataDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vaultry-level-load-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("bench_level-load: mkdtemp");
        std::exit(1);
    }
    g_dataDir = pattern;
    std::atexit(RemoveDataDir);
}

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_level-load: %s\n", what.c_str());
    SDL_Quit();
    std::exit(1);
}

} // namespace

int main(int argc, char** argv) {
    Args args = ParseArgs(argc, argv);
    MakeDataDir();
    Options o;
    o.assetDir = args.assetDir;
    o.dataDir = g_dataDir.string();
    // By default in a window of SDL's off-screen driver (any size, nothing shown), drawn in software
    // into the window's pixels as on a desktop without graphics acceleration; --headless draws
    // every frame into memory instead, as the headless game does when asked to draw.
    if (args.headless) {
        o.headless = true;
        o.drawHeadless = true;
    } else {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        o.renderer = "software";
        o.sizeGiven = true;
    }
    o.simTime = true;
    o.seed = 1;
    o.width = args.width;
    o.height = args.height;
    o.ads = args.ads;

    // The rooms' own log lines would bury the results; warnings and errors still show, and an
    // error (a room that cannot be built, a sprite that cannot be drawn) ends the run.
    std::string error;
    auto previousSink = Platform::Log::SetSink([&error](Platform::LogType type, const std::string& text, const std::string&) {
        if (type == Platform::LogType::Log) return;
        std::fprintf(stderr, "[%s] %s\n", Platform::ToString(type), text.c_str());
        if (type != Platform::LogType::Warning && error.empty()) error = text;
    });

    std::vector<Level> levels(kLevels);
    std::vector<double> menuFrames; // the still menu's before the tap on Play
    {
        auto game = std::make_shared<Game>(o);
        // The tap on Play goes through the script runner, which feeds pointer events at frame start.
        std::unique_ptr<ScriptRunner> tap;
        Engine& engine = game->GetEngine();
        engine.onFrameStart.push_back([&tap] {
            if (tap) tap->Step();
        });
        // The part of a frame before drawing: from the first frame-start hook to the first late update.
        Clock::time_point frameStart, lateUpdate;
        engine.onFrameStart.insert(engine.onFrameStart.begin(), [&frameStart] { frameStart = Clock::now(); });
        engine.onLateUpdate.insert(engine.onLateUpdate.begin(), [&lateUpdate] { lateUpdate = Clock::now(); });
        game->Start();
        int current = -1; // the level in transition, for messages
        auto frame = [&] {
            auto t0 = Clock::now();
            if (!game->Frame()) Fail("the game quit");
            double ms = Ms(Clock::now() - t0).count();
            // Frames as a window shows them, sixty a second: work that runs behind the frames (the
            // next room rasterised on workers during the fade-out) gets the time it would get.
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
            if (!error.empty()) Fail((current < 0 ? "before the first level: " : "level " + std::to_string(current + 1) + ": ") + error);
            return ms;
        };
        for (int i = 0; game->TopWindow() != "Ux.Menu"; ++i) {
            if (i > 3000) Fail("the main menu did not come up");
            frame();
        }
        // A second on the menu (its music and buttons settle), as the demo does before its tap. The
        // game screen is made meanwhile: those frames are not a transition's, but they are shown.
        for (int i = 0; i < 60; ++i) menuFrames.push_back(frame());
        auto rooms = game->GetContainer()->TryResolve<Vaultry::Helpers::RoomController>();
        if (!rooms) Fail("the game scene has no room controller");

        auto fadeActive = [&] {
            auto fade = rooms->_fade.Lock();
            return fade && fade->gameObject().ActiveSelf();
        };
        for (int index = 0; index < kLevels; ++index) {
            Level& level = levels[static_cast<size_t>(index)];
            current = index;
            auto t0 = Clock::now();
            if (index == 0) {
                tap = std::make_unique<ScriptRunner>(ParseScript("tap-ui Ui.Menu._play\n", "level-load"), *game);
            } else {
                rooms->CompleteLevel(); // what a solved room does: fade out, then the next level
            }
            bool built = false;
            for (int f = 0;; ++f) {
                if (f >= kMaxTransitionFrames)
                    Fail("level " + std::to_string(index + 1) + " did not finish loading within " +
                         std::to_string(kMaxTransitionFrames) + " frames");
                double ms = frame();
                if (tap && tap->CurrentStatus() == ScriptRunner::Status::Failed) Fail(tap->FailureMessage());
                bool here = rooms->CurrentRoomIndex() == index && rooms->CurrentRoom();
                Phase phase = built ? Phase::After : Phase::Before;
                if (here && !built) {
                    phase = Phase::Load;
                    level.loadFrameMs = ms;
                    level.loadFrameUpdateMs = Ms(lateUpdate - frameStart).count();
                    built = true;
                }
                level.frames.push_back(ms);
                level.phases.push_back(phase);
                level.updates.push_back(Ms(lateUpdate - frameStart).count());
                if (built && !fadeActive()) break;
            }
            level.loadMs = Ms(Clock::now() - t0).count();
            if (game->CurrentLevel() != index)
                Fail("level " + std::to_string(index + 1) + " ended its transition at level index " +
                     std::to_string(game->CurrentLevel()));
        }
        tap.reset();
    }
    Platform::Log::SetSink(std::move(previousSink));
    SDL_Quit();

    // Summary.
    size_t worstLevel = 0;
    std::vector<double> loads, loadFrames, loadUpdates, all;
    for (size_t i = 0; i < levels.size(); ++i) {
        const Level& l = levels[i];
        loads.push_back(l.loadMs);
        loadFrames.push_back(l.loadFrameMs);
        loadUpdates.push_back(l.loadFrameUpdateMs);
        all.insert(all.end(), l.frames.begin(), l.frames.end());
        if (l.frames[l.Worst()] > levels[worstLevel].frames[levels[worstLevel].Worst()]) worstLevel = i;
    }
    const Level& w = levels[worstLevel];
    size_t wf = w.Worst();
    std::printf("level load, %s %dx%d, simulated clock, adverts %s: %d levels, %zu transition frames\n",
                args.headless ? "headless" : "software window", args.width, args.height, args.ads.c_str(), kLevels,
                all.size());
    std::printf("worst transition frame:      %8.2f ms  level %zu, frame %zu of %zu (%s)  [budget %.1f ms]\n",
                w.frames[wf], worstLevel + 1, wf + 1, w.frames.size(), PhaseName(w.phases[wf], static_cast<int>(worstLevel)),
                kFrameBudgetMs);
    std::printf("median transition frame:     %8.2f ms\n", Median(all));
    std::printf("frames over budget:          %8zu\n",
                static_cast<size_t>(std::count_if(all.begin(), all.end(), [](double ms) { return ms > kFrameBudgetMs; })));
    std::printf("room-load frame, median:     %8.2f ms  (max %.2f ms; before drawing: median %.2f ms, max %.2f ms)\n",
                Median(loadFrames), *std::max_element(loadFrames.begin(), loadFrames.end()), Median(loadUpdates),
                *std::max_element(loadUpdates.begin(), loadUpdates.end()));
    std::printf("level load time, median:     %8.1f ms  (request to the end of the fade-in)\n",
                Median(loads));
    std::printf("menu before Play, worst:     %8.2f ms  (a second on the still menu, the game screen made meanwhile; median %.2f ms)\n",
                *std::max_element(menuFrames.begin(), menuFrames.end()), Median(menuFrames));
    if (args.perLevel) {
        std::printf("\nlevel   load ms  frames  load frame ms  before drawing  worst frame ms (phase, frame, of which before drawing)\n");
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            size_t k = l.Worst();
            std::printf("%5zu  %8.1f  %6zu  %13.2f  %14.2f  %14.2f (%s, frame %zu, %.2f before drawing)\n", i + 1,
                        l.loadMs, l.frames.size(), l.loadFrameMs, l.loadFrameUpdateMs, l.frames[k],
                        PhaseName(l.phases[k], static_cast<int>(i)), k + 1, l.updates[k]);
        }
    }
    return 0;
}
