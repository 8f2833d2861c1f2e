// The accelerated and the software renderer draw the same pictures: the menu and a room (fading in,
// then still) played in a real window through each, compared in small blocks within a tolerance.
// Needs a display or SDL's offscreen driver with an OpenGL context (Mesa's software driver will do);
// skipped otherwise.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include "app/Game.h"
#include "tests/platform/helpers/ScopedEnv.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;

namespace {

struct Shots {
    std::string problem; // why none were taken
    std::string description;
    Platform::RenderPath path = Platform::RenderPath::Software;
};

Shots Play(const std::string& renderer, const fs::path& dir) {
    fs::create_directories(dir);
    // The menu, the room half faded in (its composited layers copied darkened), the room.
    std::ofstream(dir / "script.txt") << "wait 1\nscreenshot " << (dir / "menu.png").string()
                                      << "\ntap-ui Ui.Menu._play\nwait 0.3\nscreenshot " << (dir / "fading.png").string()
                                      << "\nwait 2\nscreenshot " << (dir / "room.png").string() << "\n";
    Options o;
    o.assetDir = VAULTRY_SOURCE_DIR "/assets";
    o.dataDir = (dir / "data").string();
    o.simTime = true;
    o.seed = 1;
    o.ads = "nofill";
    o.renderer = renderer;
    o.script = (dir / "script.txt").string();
    Shots shots;
    try {
        auto game = std::make_shared<Game>(o);
        shots.path = game->GetEngine().Renderer().Path();
        shots.description = game->GetEngine().Renderer().Description();
        if (game->Run() != 0) shots.problem = "the script failed";
    } catch (const std::exception& e) {
        shots.problem = e.what();
    }
    SDL_Quit();
    return shots;
}

// The pictures compared in blocks of 8x8 pixels (averaged, so that the two renderers' different
// scaling filters at edges even out): the share of blocks whose mean colour differs by more than
// tolerance in some channel, and the largest such difference.
struct Difference {
    double offBlocks = 1;
    int worst = 255;
    std::string problem;
};

Difference Compare(const fs::path& a, const fs::path& b, int tolerance) {
    Difference d;
    SDL_Surface* sa = IMG_Load(a.string().c_str());
    SDL_Surface* sb = IMG_Load(b.string().c_str());
    if (!sa || !sb) d.problem = "cannot read the screenshots";
    else if (sa->w != sb->w || sa->h != sb->h) d.problem = "the screenshots differ in size";
    if (d.problem.empty()) {
        SDL_Surface* ca = SDL_ConvertSurfaceFormat(sa, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_Surface* cb = SDL_ConvertSurfaceFormat(sb, SDL_PIXELFORMAT_ABGR8888, 0);
        const int n = 8;
        long blocks = 0, off = 0;
        d.worst = 0;
        for (int by = 0; by + n <= ca->h; by += n)
            for (int bx = 0; bx + n <= ca->w; bx += n) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    long sum = 0;
                    for (int y = by; y < by + n; ++y) {
                        auto* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
                        auto* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
                        for (int x = bx; x < bx + n; ++x) sum += ra[x * 4 + c] - rb[x * 4 + c];
                    }
                    worst = std::max(worst, static_cast<int>(std::abs(sum) / (n * n)));
                }
                ++blocks;
                off += worst > tolerance;
                d.worst = std::max(d.worst, worst);
            }
        d.offBlocks = static_cast<double>(off) / blocks;
        SDL_FreeSurface(ca);
        SDL_FreeSurface(cb);
    }
    if (sa) SDL_FreeSurface(sa);
    if (sb) SDL_FreeSurface(sb);
    return d;
}

} // namespace

TEST(RenderPaths, GpuAndSoftwareDrawTheMenuAndARoomAlike) {
#if defined(__SANITIZE_ADDRESS__)
    // The OpenGL driver is unloaded at exit with allocations of its own still held, which the leak
    // checker reports against an unknown module; the plain build runs this comparison.
    GTEST_SKIP() << "the OpenGL driver's own allocations read as leaks under the address sanitizer";
#endif
    // A driver that can open an OpenGL context (the tests' default, "dummy", cannot).
    TestHelpers::ScopedEnv video("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TestHelpers::TempDir tmp("render-paths");
    Shots gpu = Play("gpu", tmp.Path() / "gpu");
    if (!gpu.problem.empty()) GTEST_SKIP() << "no window to draw in here: " << gpu.problem;
    if (gpu.path != Platform::RenderPath::Gpu) GTEST_SKIP() << "no OpenGL context here (" << gpu.description << ")";
    Shots software = Play("software", tmp.Path() / "software");
    ASSERT_EQ(software.problem, "");
    EXPECT_EQ(software.description, "software");
    for (const char* shot : {"menu.png", "fading.png", "room.png"}) {
        Difference d = Compare(tmp.Path() / "gpu" / shot, tmp.Path() / "software" / shot, 12);
        ASSERT_EQ(d.problem, "") << shot;
        // Scaling filters and rounding differ along the edges of pictures (a block in fifty here);
        // a picture missing, moved or of another colour shows far more, and far stronger.
        EXPECT_LT(d.offBlocks, 0.03) << shot << " (" << gpu.description << ")";
        EXPECT_LT(d.worst, 64) << shot << " (" << gpu.description << ")";
    }
}
