// Frames drawn only when they change, and the composited layers under what moves: the pixels are
// always those of the frame drawn from scratch.
#include <gtest/gtest.h>
#include <SDL.h>
#include <cmath>
#include <functional>
#include <memory>
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

using namespace Platform;

namespace {

const Color kFrameRed{1, 0, 0, 1}, kFrameBlack{0, 0, 0, 1};

class RenderFramesTest : public ::testing::Test {
protected:
    RenderFramesTest() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }

    // A picture, left half red and right half blue (half-transparent unless opaque).
    std::shared_ptr<Texture> Picture(Renderer& r, bool opaque = false) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, opaque ? 255 : 128));
        SDL_Rect left{0, 0, 10, 10};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        auto t = r.CreateTexture(s);
        t->SetOpaque(opaque);
        SDL_FreeSurface(s);
        return t;
    }

    // A room-like frame: static layers (a backdrop, blended plates, a turned picture, a clip for the
    // camera's view), then what moves (a piece at x) and an optional black fade of the given alpha.
    void DrawFrame(Renderer& r, const Texture& picture, const Texture& opaque, float x, float fade) {
        r.BeginFrame(kFrameBlack);
        r.PushClip({10, 0, 100, 120});
        r.FillRect({0, 0, 120, 120}, {0.2f, 0.4f, 0.6f, 1});
        for (int i = 0; i < 4; ++i) r.FillRect({5.0f + i * 20, 5, 60, 90}, {1, 1, 1, 0.3f});
        r.DrawTexture(picture, {20, 30, 60, 30}, {1, 1, 1, 1}, 30);
        r.DrawTexture(picture, {40, 70, 40, 20});
        r.DrawTexture(opaque, {60, 10, 40, 20}, {1, 1, 1, 1}, -28);
        r.DrawTexture(opaque, {60, 80, 20, 40}, {1, 1, 1, 1}, 90, {0.5f, 0.5f}, true);
        r.FillRect({x, 40, 15, 15}, {0, 1, 0, 0.8f});
        if (fade > 0) r.FillRect({0, 0, 120, 120}, {0, 0, 0, fade});
        r.PopClip();
        r.FillRect({0, 110, 120, 10}, {1, 1, 0, 1}); // above everything, outside the layers' reach
    }

    ::testing::AssertionResult SamePixels(Renderer& a, Renderer& b) {
        for (int y = 0; y < 120; y += 3)
            for (int x = 0; x < 120; x += 3) {
                Color p = a.ReadPixel(x, y), q = b.ReadPixel(x, y);
                if (std::fabs(p.r - q.r) > 0.02f || std::fabs(p.g - q.g) > 0.02f || std::fabs(p.b - q.b) > 0.02f)
                    return ::testing::AssertionFailure() << "at (" << x << ", " << y << "): (" << p.r << ", " << p.g
                                                         << ", " << p.b << ") against (" << q.r << ", " << q.g << ", "
                                                         << q.b << ") drawn from scratch";
            }
        return ::testing::AssertionSuccess();
    }

    Window window{{"test", 120, 120, true, true}};
};

} // namespace

TEST_F(RenderFramesTest, AFrameEqualToTheOneShownIsNeitherDrawnNorPresented) {
    Renderer r(window);
    auto frame = [&](float x) {
        r.BeginFrame(kFrameBlack);
        r.FillRect({x, 10, 20, 20}, kFrameRed);
        return r.EndFrame();
    };
    long before = r.DrawnFrames();
    EXPECT_TRUE(frame(10));
    EXPECT_FALSE(frame(10));
    EXPECT_FALSE(frame(10));
    EXPECT_EQ(r.DrawnFrames(), before + 1);
    EXPECT_EQ(r.ReadPixel(15, 15).r, 1.0f) << "the frame shown stays readable";
    EXPECT_TRUE(frame(50)) << "something moved";
    EXPECT_EQ(r.ReadPixel(15, 15).r, 0.0f);
    EXPECT_EQ(r.ReadPixel(55, 15).r, 1.0f);
    r.Invalidate(); // the window was exposed
    EXPECT_TRUE(frame(50));
    window.SetSize(100, 100);
    EXPECT_TRUE(frame(50)) << "a new size draws again";
    EXPECT_EQ(r.ReadPixel(55, 15).r, 1.0f);
}

TEST_F(RenderFramesTest, ReadingPixelsMidFrameDrawsWhatWasRecordedSoFar) {
    Renderer r(window);
    r.BeginFrame(kFrameBlack);
    r.FillRect({0, 0, 50, 50}, kFrameRed);
    EXPECT_EQ(r.ReadPixel(10, 10).r, 1.0f);
    r.FillRect({0, 0, 50, 50}, {0, 0, 1, 1});
    EXPECT_EQ(r.ReadPixel(10, 10).b, 1.0f);
    EXPECT_TRUE(r.EndFrame());
    EXPECT_EQ(r.ReadPixel(10, 10).b, 1.0f);
}

TEST_F(RenderFramesTest, LayersUnderAMovingPieceOrAFadeGiveTheFrameDrawnFromScratch) {
    Renderer r(window);
    auto picture = Picture(r), opaque = Picture(r, true);
    struct Step {
        float x, fade;
    };
    // The piece moves, stops, then the view fades out and back while it moves again.
    const Step steps[] = {{10, 0}, {12, 0}, {14, 0}, {14, 0}, {16, 0.2f}, {16, 0.5f}, {18, 1}, {20, 0.6f}, {20, 0}};
    bool reused = false;
    for (const Step& s : steps) {
        DrawFrame(r, *picture, *opaque, s.x, s.fade);
        r.EndFrame();
        reused = reused || r.LastFrameReusedLayers();
        Window freshWindow({"fresh", 120, 120, true, true});
        Renderer fresh(freshWindow);
        auto freshPicture = Picture(fresh), freshOpaque = Picture(fresh, true);
        DrawFrame(fresh, *freshPicture, *freshOpaque, s.x, s.fade);
        fresh.EndFrame();
        EXPECT_FALSE(fresh.LastFrameReusedLayers());
        EXPECT_TRUE(SamePixels(r, fresh)) << "piece at " << s.x << ", fade " << s.fade;
    }
    EXPECT_TRUE(reused) << "the static part was composited once and reused";
}

TEST_F(RenderFramesTest, AFadeOverTheWholeFrameDarkensTheLayersToTheExactPixels) {
    // No clip: the fade covers the whole frame. Each shade must give, byte for byte, what a blended
    // black fill over the frame drawn from scratch gives.
    Renderer r(window);
    auto picture = Picture(r), opaque = Picture(r, true);
    auto draw = [](Renderer& target, const Texture& p, const Texture& o, float fade) {
        target.BeginFrame(kFrameBlack);
        target.FillRect({0, 0, 120, 120}, {0.9f, 0.5f, 0.3f, 1});
        for (int i = 0; i < 4; ++i) target.FillRect({5.0f + i * 20, 5, 60, 90}, {1, 1, 1, 0.3f});
        target.DrawTexture(p, {20, 30, 60, 30}, {1, 1, 1, 1}, 30);
        target.DrawTexture(o, {60, 80, 40, 20});
        if (fade > 0) target.FillRect({0, 0, 120, 120}, {0, 0, 0, fade});
    };
    bool reused = false;
    for (float fade : {0.0f, 0.1f, 0.37f, 0.8f, 0.99f}) {
        draw(r, *picture, *opaque, fade);
        r.EndFrame();
        reused = reused || (fade > 0 && r.LastFrameReusedLayers());
        Window freshWindow({"fresh", 120, 120, true, true});
        Renderer fresh(freshWindow);
        auto p = Picture(fresh), o = Picture(fresh, true);
        draw(fresh, *p, *o, fade);
        fresh.EndFrame();
        for (int y = 0; y < 120; y += 2)
            for (int x = 0; x < 120; x += 2) {
                Color a = r.ReadPixel(x, y), b = fresh.ReadPixel(x, y);
                ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
                    << "fade " << fade << " at (" << x << ", " << y << ")";
            }
    }
    EXPECT_TRUE(reused) << "the faded frames came from the layers";
}
