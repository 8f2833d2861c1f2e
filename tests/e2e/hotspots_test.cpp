// The hotspot reveal played through the real game: the switch in Options, the eye button in a
// room, the outlines drawn around the tappable, visible objects only (box, circle and polygon
// colliders), the H key held, and no eye button once the switch is off again.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include "app/Game.h"
#include "locks/widgets/Button.h"
#include "platform/core/JsonText.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/GameObject.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/hotspots/Hotspots.h"
#include "rooms/screen/Game.h"
#include "tests/e2e/ScriptText.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;

namespace {

using TestHelpers::ReadText;

class Hotspots : public ::testing::Test {
protected:
    void SetUp() override {
        _base = fs::path(::testing::TempDir()) / "vaultry-hotspots";
        fs::remove_all(_base);
        fs::create_directories(_base);
        auto assets = _base / "assets";
        fs::copy(VAULTRY_SOURCE_DIR "/assets", assets, fs::copy_options::recursive);
        fs::copy_file(VAULTRY_SOURCE_DIR "/tests/e2e/rooms/hotspots.json", assets / "rooms" / "hotspots.json");
        auto settingsPath = assets / "settings.json";
        nlohmann::json settings = Platform::ParseJson(ReadText(settingsPath));
        settings["_roomsData"] = nlohmann::json::array({"rooms/hotspots"});
        std::ofstream(settingsPath) << Platform::JsonText(settings, 2);
    }

    // Plays the script in a fresh game over the same data folder; the game stays for inspection.
    std::shared_ptr<Game> Play(const std::string& script, int& status, std::string& err) {
        std::ofstream(_base / "script.txt") << script;
        Options o;
        o.assetDir = (_base / "assets").string();
        o.dataDir = (_base / "data").string();
        o.headless = true;
        o.simTime = true;
        o.seed = 1;
        o.script = (_base / "script.txt").string();
        auto game = std::make_shared<Game>(o);
        testing::internal::CaptureStderr();
        status = game->Run();
        err = testing::internal::GetCapturedStderr();
        return game;
    }

    fs::path Shot(const char* name) const { return _base / name; }
    fs::path _base;
};

struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(const fs::path& p) {
        if (SDL_Surface* raw = IMG_Load(p.string().c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Picture() { SDL_FreeSurface(s); }
    // The colour at a window pixel (x right, y down), as r, g, b.
    std::array<int, 3> At(int x, int y) const {
        auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
};

// How far the colours of two pictures differ at a point: the largest channel difference within a
// 3-pixel square (outlines are soft; a pixel may sit just beside the core).
int Difference(const Picture& a, const Picture& b, Platform::Vec2 window) {
    int best = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            int x = static_cast<int>(std::lround(window.x)) + dx, y = static_cast<int>(std::lround(window.y)) + dy;
            if (x < 0 || y < 0 || x >= a.s->w || y >= a.s->h) continue;
            auto ca = a.At(x, y), cb = b.At(x, y);
            for (int i = 0; i < 3; ++i) best = std::max(best, std::abs(ca[i] - cb[i]));
        }
    return best;
}

// A world point of the room as a window pixel.
Platform::Vec2 WindowPoint(Game& game, Platform::Vec2 world) {
    auto s = game.GetEngine().Camera().WorldToScreen({world.x, world.y, 0});
    return game.GetEngine().ScreenToWindow({s.x, s.y});
}

} // namespace

TEST_F(Hotspots, TheSwitchShowsTheEyeWhoseTapOutlinesOnlyTheTappableVisibleObjects) {
    int status = 0;
    std::string err;
    auto game = Play("wait 1\ntap-ui Ui.Menu._settings\nwait 0.5\nexpect-window Ux.Options\n"
                     "tap-ui Ui.Options._hotspots\nframes 1\nexpect-pref hotspots 1\n"
                     "tap-ui Ui.Options._back\nwait 0.5\ntap-ui Ui.Menu._play\nwait 3\nexpect-window Ux.Game\n"
                     "screenshot " + Shot("before.png").string() + "\n"
                     "tap-ui Ui.Game._reveal\nframes 3\nscreenshot " + Shot("eye.png").string() + "\n"
                     "wait 3\nscreenshot " + Shot("after.png").string() + "\nframes 1\n"
                     "input key 104 0 0\nframes 2\nscreenshot " + Shot("key.png").string() + "\n",
                     status, err);
    ASSERT_EQ(status, 0) << err;

    // Three outlines: the box, the circle and the polygon; the hidden button and the collider
    // nobody can tap have none.
    auto hotspots = game->GetContainer()->Resolve<Vaultry::Gameplay::Hotspots>();
    auto outlines = hotspots->Outlines();
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[0].path.size(), 4u);
    EXPECT_FALSE(outlines[0].circle);
    ASSERT_TRUE(outlines[1].circle);
    EXPECT_NEAR(outlines[1].centre.x, 2.5f, 1e-4f);
    EXPECT_NEAR(outlines[1].radius, 1.0f, 1e-4f);
    EXPECT_GE(outlines[1].path.size(), 24u);
    for (auto p : outlines[1].path) EXPECT_NEAR(std::hypot(p.x - 2.5f, p.y - 3.0f), 1.0f, 1e-3f);
    ASSERT_EQ(outlines[2].path.size(), 3u);
    EXPECT_NEAR(outlines[2].path[2].x, 0.0f, 1e-4f);
    EXPECT_NEAR(outlines[2].path[2].y, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(hotspots->Strength(), 1.0f) << "H is held";

    Picture before(Shot("before.png")), eye(Shot("eye.png")), after(Shot("after.png")), key(Shot("key.png"));
    ASSERT_TRUE(before.s && eye.s && after.s && key.s);
    struct Point {
        const char* what;
        Platform::Vec2 world;
        bool outlined;
    };
    const Point points[] = {
        {"the box's top edge", {-2.5f, 3.75f}, true},
        {"the box's left edge", {-3.5f, 3.0f}, true},
        {"the circle's rim", {2.5f, 4.0f}, true},
        {"the circle's right", {3.5f, 3.0f}, true},
        {"the polygon's base", {0.0f, -1.5f}, true},
        {"the polygon's slope", {0.75f, -0.25f}, true},
        {"the circle's centre", {2.5f, 3.0f}, false},
        {"the hidden button's edge", {-2.5f, -3.25f}, false},
        {"the untappable collider's edge", {2.5f, -3.25f}, false},
    };
    for (const auto& p : points) {
        auto at = WindowPoint(*game, p.world);
        if (p.outlined) {
            EXPECT_GT(Difference(before, eye, at), 60) << p.what << " is outlined after the eye's tap";
            EXPECT_GT(Difference(before, key, at), 60) << p.what << " is outlined while H is held";
        } else {
            EXPECT_LT(Difference(before, eye, at), 8) << p.what << " has no outline";
        }
        EXPECT_LT(Difference(before, after, at), 8) << p.what << ": the eye's outlines are gone after a while";
    }

    // The switch off again: the room has no eye button, and H shows nothing.
    hotspots.reset();
    game.reset();
    game = Play("wait 1\ntap-ui Ui.Menu._settings\nwait 0.5\ntap-ui Ui.Options._hotspots\nframes 1\n"
                "expect-pref hotspots 0\ntap-ui Ui.Options._back\nwait 0.5\ntap-ui Ui.Menu._play\nwait 2\n"
                "expect-window Ux.Game\ninput key 104 0 0\nframes 2\n",
                status, err);
    ASSERT_EQ(status, 0) << err;
    auto view = game->GetContainer()->Resolve<Vaultry::Ui::Game>();
    auto eyeButton = view->_reveal.Lock();
    ASSERT_TRUE(eyeButton);
    EXPECT_FALSE(eyeButton->gameObject().ActiveInHierarchy());
    EXPECT_EQ(game->GetContainer()->Resolve<Vaultry::Gameplay::Hotspots>()->Strength(), 0.0f);
}
