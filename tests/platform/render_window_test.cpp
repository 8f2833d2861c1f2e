#include <SDL.h>
#include <gtest/gtest.h>
#include <stdexcept>
#include "helpers/ScopedEnv.h"
#include "platform/render/Window.h"

using Platform::VideoStart;
using Platform::Window;
using Platform::WindowSettings;

// The video start made ahead of the window holds SDL's video for as long as it lives: the window's
// end inside it does not stop it, and nothing is left started once both are gone.
TEST(VideoStartTest, HoldsTheVideoAcrossTheWindowsEndAndLeavesNothingStarted) {
    TestHelpers::ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
    ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
    {
        VideoStart start;
        ASSERT_TRUE(start.Started()) << SDL_GetError();
        {
            Window window(WindowSettings{});
            EXPECT_NE(window.Raw(), nullptr);
        }
        EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the window's end stopped the video held ahead of it";
        Window again(WindowSettings{});
        EXPECT_NE(again.Raw(), nullptr) << "no window opens on the video held ahead";
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the video was left started";
}

// A start that fails says nothing itself; the window tries again and says why.
TEST(VideoStartTest, AStartThatFailsIsReportedByTheWindow) {
    TestHelpers::ScopedEnv video("SDL_VIDEODRIVER", "no-such-driver");
    VideoStart start;
    EXPECT_FALSE(start.Started());
    try {
        Window window(WindowSettings{});
        FAIL() << "a window opened without a video driver";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("Cannot start SDL video"), std::string::npos) << e.what();
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}
