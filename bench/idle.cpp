// The still main menu in a real window on the real clock: the share of one core the process uses
// over ten seconds while nothing moves and nobody touches it (every thread counted).
#include <sys/resource.h>
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include "app/Game.h"
#include "presented.h"

static double CpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

int main(int argc, char** argv) {
    using namespace Vaultry::App;
    double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
    Options o;
    o.assetDir = VAULTRY_ASSET_DIR;
    o.dataDir = (std::filesystem::temp_directory_path() / "vaultry-bench-idle").string();
    o.ads = "offline"; // no advert arrives to move the banner
    o.renderer = argc > 2 ? argv[2] : "software";
    auto game = std::make_shared<Game>(o);
    game->Start();
    for (int i = 0; i < 100000 && game->TopWindow() != "Ux.Menu"; ++i)
        if (!game->Frame()) return 1;
    // Let the menu's entrance settle.
    for (double end = MonotonicMs() + 2000; MonotonicMs() < end;)
        if (!game->Frame()) return 1;
    long drawn = game->GetEngine().Renderer().DrawnFrames();
    double cpu0 = CpuSeconds(), t0 = MonotonicMs();
    long frames = 0;
    while (MonotonicMs() - t0 < seconds * 1000) {
        if (!game->Frame()) return 1;
        ++frames;
    }
    double wall = (MonotonicMs() - t0) / 1000, cpu = CpuSeconds() - cpu0;
    std::printf("still menu, %s renderer, %.1f s: %ld frames run, %ld drawn\n",
                game->GetEngine().Renderer().Description().c_str(), wall, frames,
                game->GetEngine().Renderer().DrawnFrames() - drawn);
    std::printf("CPU: %.1f%% of a core  (target <= 2%%)\n", 100 * cpu / wall);
    game.reset();
    SDL_Quit();
    return 0;
}
