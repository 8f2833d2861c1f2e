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
// The reference: every frame drawn whole by SDL.
const RendererSettings kFromScratch{RenderPath::Software, false, false};

class RenderFramesTest : public ::testing::Test {
protected:
    RenderFramesTest() { SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy"); }

    // A picture, left half red and right half blue (half-transparent unless opaque).
    static std::shared_ptr<Texture> Picture(Renderer& r, bool opaque = false) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, opaque ? 255 : 128));
        SDL_Rect left{0, 0, 10, 10};
        SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
        auto t = r.CreateTexture(s);
        t->SetOpaque(opaque);
        SDL_FreeSurface(s);
        return t;
    }

    // A 30x20 picture whose every pixel differs (colour from its column and row, alpha from both):
    // a mirror, a shift or a wrong row shows.
    static std::shared_ptr<Texture> Gradient(Renderer& r) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 30; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, 8 * x, 12 * y, 255 - 8 * x, (x + y) % 4 == 0 ? 128 : 255);
        auto t = r.CreateTexture(s);
        SDL_FreeSurface(s);
        return t;
    }

    // The reference: a renderer in a window of its own that draws every command through SDL, with
    // the same pictures.
    struct FromScratch {
        explicit FromScratch(const WindowSettings& settings)
            : window(settings), renderer(window, kFromScratch), picture(Picture(renderer)), opaque(Picture(renderer, true)),
              gradient(Gradient(renderer)) {}
        Window window;
        Renderer renderer;
        std::shared_ptr<Texture> picture, opaque, gradient;
    };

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

    ::testing::AssertionResult SamePixels(Renderer& a, Renderer& b, int step = 3) {
        for (int y = 0; y < 120; y += step)
            for (int x = 0; x < 120; x += step) {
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
        FromScratch scratch({"fresh", 120, 120, true, true});
        Renderer& fresh = scratch.renderer;
        DrawFrame(fresh, *scratch.picture, *scratch.opaque, s.x, s.fade);
        fresh.EndFrame();
        EXPECT_FALSE(fresh.LastFrameReusedLayers());
        EXPECT_TRUE(SamePixels(r, fresh)) << "piece at " << s.x << ", fade " << s.fade;
    }
    EXPECT_TRUE(reused) << "the static part was composited once and reused";
}

TEST_F(RenderFramesTest, FillsOverTheWholeFrameTintTheLayersToTheExactPixels) {
    // No clip: a fade, and a flash of warm light over it, cover the whole frame. Each must give, byte
    // for byte, what the blended fills over the frame drawn from scratch give.
    Renderer r(window);
    auto picture = Picture(r), opaque = Picture(r, true);
    auto draw = [](Renderer& target, const Texture& p, const Texture& o, float fade, float glow) {
        target.BeginFrame(kFrameBlack);
        target.FillRect({0, 0, 120, 120}, {0.9f, 0.5f, 0.3f, 1});
        for (int i = 0; i < 4; ++i) target.FillRect({5.0f + i * 20, 5, 60, 90}, {1, 1, 1, 0.3f});
        target.DrawTexture(p, {20, 30, 60, 30}, {1, 1, 1, 1}, 30);
        target.DrawTexture(o, {60, 80, 40, 20});
        if (fade > 0) target.FillRect({-10, -10, 140, 140}, {0, 0, 0, fade});
        if (glow > 0) target.FillRect({0, 0, 120, 120}, {1, 0.86f, 0.58f, glow});
        target.DrawTexture(p, {10, 10, 30, 30}, {1, 1, 1, 0.5f}); // what the fills do not cover
    };
    struct Case {
        float fade, glow;
    };
    bool reused = false;
    for (Case c : {Case{0, 0}, {0.1f, 0}, {0.37f, 0}, {0.8f, 0.05f}, {0.8f, 0.3f}, {0.99f, 0}, {0, 0.2f}, {0.5f, 1}}) {
        draw(r, *picture, *opaque, c.fade, c.glow);
        r.EndFrame();
        reused = reused || (c.fade > 0 && r.LastFrameReusedLayers());
        FromScratch scratch({"fresh", 120, 120, true, true});
        Renderer& fresh = scratch.renderer;
        draw(fresh, *scratch.picture, *scratch.opaque, c.fade, c.glow);
        fresh.EndFrame();
        // The picture drawn over the fills is blended in memory too, within rounding of SDL's own.
        EXPECT_TRUE(SamePixels(r, fresh)) << "fade " << c.fade << ", glow " << c.glow;
        for (int y = 0; y < 120; y += 2)
            for (int x = 0; x < 120; x += 2) {
                if (x >= 10 && x < 40 && y >= 10 && y < 40) continue;
                Color a = r.ReadPixel(x, y), b = fresh.ReadPixel(x, y);
                ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
                    << "fade " << c.fade << ", glow " << c.glow << " at (" << x << ", " << y << ")";
            }
    }
    EXPECT_TRUE(reused) << "the faded frames came from the layers";
}

TEST_F(RenderFramesTest, TintedAndScaledPicturesOverTheLayersAreDrawnInMemoryLikeSdlDrawsThem) {
    // Over a still room: a half-dark plate with a hole, a light swelling and fading over it, a
    // label, each as SDL's software renderer would draw them; clipped, partly outside the frame.
    // In a window (drawn into its pixels) and headless (drawn into memory, then copied).
    for (bool headless : {false, true}) {
        WindowSettings settings{"test", 120, 120, true};
        settings.headless = headless;
        Window own(settings);
        Renderer r(own);
        auto picture = Picture(r), opaque = Picture(r, true);
        auto draw = [](Renderer& target, const Texture& p, const Texture& o, float grow, float alpha) {
            target.BeginFrame(kFrameBlack);
            target.FillRect({0, 0, 120, 120}, {0.9f, 0.5f, 0.3f, 1});
            target.DrawTexture(o, {10, 20, 90, 50});
            target.DrawTexture(p, {30, 60, 60, 30}, {1, 1, 1, 1}, 12);
            target.FillFrame({0, 0, 120, 120}, {40, 40, 30, 30}, {0, 0, 0, 0.9f});
            target.FillRect({0, 0, 120, 120}, {0, 0, 0, 0.3f});
            target.PushClip({5, 5, 100, 100});
            target.DrawTexture(p, {20 - grow, 30 - grow, 50 + 2 * grow, 40 + 2 * grow}, {1, 0.9f, 0.8f, alpha});
            target.PopClip();
            target.DrawTexture(p, {-7.5f, 90.25f, 20, 10}, {1, 1, 1, alpha}); // one to one, partly off the frame
            target.DrawTexture(o, {60, 5, 45, 25}, {0.5f, 1, 1, 1});
        };
        bool composed = false;
        for (float step : {0.0f, 1.0f, 2.5f, 4.0f, 9.0f}) {
            draw(r, *picture, *opaque, step, 0.2f + step / 12);
            r.EndFrame();
            // The first frame shares nothing with one before, but its fade says what lies under it.
            if (step == 0) {
                EXPECT_TRUE(r.LastFrameComposedInMemory()) << "a new picture under a fade, composited at once";
            }
            composed = composed || r.LastFrameComposedInMemory();
            FromScratch scratch(settings);
            Renderer& fresh = scratch.renderer;
            draw(fresh, *scratch.picture, *scratch.opaque, step, 0.2f + step / 12);
            fresh.EndFrame();
            EXPECT_FALSE(fresh.LastFrameComposedInMemory());
            EXPECT_TRUE(SamePixels(r, fresh)) << "step " << step << (headless ? ", headless" : ", in a window");
        }
        EXPECT_TRUE(composed) << "the frames over the still layers were drawn in memory";
    }
}

TEST_F(RenderFramesTest, EdgesAHairFromWholePixelsAreDrawnOnThem) {
    // World-to-screen arithmetic leaves a backdrop at 0.0001 and 119.9999 wide: drawn as that,
    // SDL would truncate it to 119 pixels, stretching the picture and leaving the last column.
    Renderer r(window);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
            static_cast<Uint32*>(s->pixels)[y * 120 + x] = SDL_MapRGBA(s->format, 2 * x, 2 * y, 128, 255);
    auto picture = r.CreateTexture(s);
    SDL_FreeSurface(s);
    ASSERT_TRUE(picture->Opaque());
    r.BeginFrame(kFrameBlack);
    r.DrawTexture(*picture, {0.0001f, 0.0001f, 119.9998f, 119.9999f});
    r.FillRect({30.0002f, 0, 29.9997f, 10}, kFrameRed);
    r.EndFrame();
    for (int y = 10; y < 120; ++y)
        for (int x = 0; x < 120; ++x) {
            const Color p = r.ReadPixel(x, y);
            ASSERT_TRUE(std::lround(p.r * 255) == 2 * x && std::lround(p.g * 255) == 2 * (119 - y) && p.a == 1)
                << "at (" << x << ", " << y << "): (" << p.r * 255 << ", " << p.g * 255 << ")";
        }
    for (int x = 28; x < 62; ++x)
        EXPECT_EQ(r.ReadPixel(x, 5).r == 1 && r.ReadPixel(x, 5).g == 0, x >= 30 && x < 60) << "fill at column " << x;
}

TEST_F(RenderFramesTest, AFrameTheLayersDoNotServeIsDrawnInMemoryFromItsClearColourLikeSdlDrawsIt) {
    // The black frame between rooms: letterbox bars in the clear colour, the view covered by an
    // opaque fill, a light swelling over it and a tinted label; nothing shared with the frame
    // before. In a window and headless.
    for (bool headless : {false, true}) {
        WindowSettings settings{"test", 120, 120, true};
        settings.headless = headless;
        Window own(settings);
        Renderer r(own);
        auto picture = Picture(r), opaque = Picture(r, true);
        auto draw = [](Renderer& target, const Texture& p, const Texture& o, float grow, Color plate) {
            target.BeginFrame({0.1f, 0.2f, 0.3f, 1});
            target.PushClip({0, 10, 120, 100});
            target.FillRect({-10, -10, 140, 140}, plate);
            target.DrawTexture(p, {10 - grow, 20 - grow, 90 + 2 * grow, 60 + 2 * grow}, {1, 0.9f, 0.8f, 0.7f});
            target.DrawTexture(o, {30, 80, 60, 20}, {0.9f, 0.8f, 0.6f, 1});
            target.PopClip();
        };
        struct Case {
            float grow;
            Color plate; // a new one each frame: nothing for layers to keep
        };
        for (Case c : {Case{0, kFrameBlack}, {3.5f, {0.2f, 0.1f, 0.05f, 1}}, {7, {0.01f, 0.02f, 0.03f, 1}}}) {
            draw(r, *picture, *opaque, c.grow, c.plate);
            r.EndFrame();
            EXPECT_FALSE(r.LastFrameReusedLayers());
            EXPECT_TRUE(r.LastFrameComposedInMemory()) << "grow " << c.grow;
            FromScratch scratch(settings);
            Renderer& fresh = scratch.renderer;
            draw(fresh, *scratch.picture, *scratch.opaque, c.grow, c.plate);
            fresh.EndFrame();
            EXPECT_TRUE(SamePixels(r, fresh)) << "grow " << c.grow << (headless ? ", headless" : ", in a window");
            // Bars and plate, outside the pictures, byte for byte.
            for (int y = 0; y < 120; ++y)
                for (int x : {0, 5, 100, 119}) {
                    Color a = r.ReadPixel(x, y), b = fresh.ReadPixel(x, y);
                    ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
                        << "grow " << c.grow << " at (" << x << ", " << y << ")" << (headless ? ", headless" : "");
                }
        }
        // A frame with little for SDL to do is left to SDL.
        r.BeginFrame(kFrameBlack);
        r.FillRect({0, 0, 120, 120}, kFrameBlack);
        r.DrawTexture(*opaque, {30, 80, 20, 10});
        r.EndFrame();
        EXPECT_FALSE(r.LastFrameComposedInMemory());
    }
}

TEST_F(RenderFramesTest, ARoomsLayersDrawnInMemoryUnderItsFadeAreTheOnesSdlDraws) {
    // A room coming out of black: a backdrop and a floor, blended props (one partly off the frame),
    // mirrored ones (one to one, scaled at a fraction of a pixel, tinted, reaching off the frame), a plate of darkness
    // around a lit hole, under a fade that lifts, then a piece moving over it; with turned props
    // (translucent, tinted, opaque at a right angle, reaching off the frame) or a mirrored part of
    // a picture among them. The layers are drawn in memory, with neither SDL drawing nor reading
    // them (turned props SDL turns over the pixels they cover); the mirrored part leaves them to
    // SDL. Every frame must be SDL's own, in a window and headless.
    enum class Props { Unturned, Turned, MirroredPart };
    auto draw = [](Renderer& t, const Texture& p, const Texture& o, const Texture& g, Props props, float fade, float x) {
        t.BeginFrame({0.05f, 0.05f, 0.07f, 1});
        t.PushClip({0, 0, 120, 120});
        t.DrawTexture(o, {0, 0, 120, 120});
        t.DrawTexture(g, {0, 80, 120, 40});
        t.DrawTexture(p, {-5, 60, 40, 20});
        t.DrawTexture(g, {100, 62, 30, 20}, {1, 1, 1, 1}, 0, {0.5f, 0.5f}, true); // reaching off the frame
        t.DrawTexture(g, {-12.5f, 101, 30, 20}, {1, 1, 1, 1}, 0, {0.5f, 0.5f}, true, true);
        t.DrawTexture(g, {10.5f, 20.25f, 45, 27}, {1, 1, 1, 1}, 0, {0.5f, 0.5f}, true, true);
        t.DrawTexture(g, {64, 8, 37, 23}, {1, 0.8f, 0.6f, 0.7f}, 0, {0.3f, 0.7f}, false, true);
        if (props == Props::Turned) {
            t.DrawTexture(g, {40.4f, 50.7f, 30, 20}, {1, 1, 1, 1}, 25);
            t.DrawTexture(g, {20, 70, 24, 16}, {0.7f, 1, 0.8f, 0.8f}, -75, {0.3f, 0.6f});
            t.DrawTexture(o, {80, 30, 20, 10}, {1, 1, 1, 1}, 90);
            t.DrawTexture(p, {108, 5, 30, 20}, {1, 1, 1, 1}, 105);
        }
        if (props == Props::MirroredPart) t.DrawTexture(g, {40, 50, 15, 20}, {1, 1, 1, 1}, 0, {0.5f, 0.5f}, true, false, {0, 0, 15, 20});
        t.FillFrame({0, 0, 120, 120}, {30, 30, 50, 50}, {0, 0, 0, 0.9f});
        t.DrawTexture(p, {30, 30, 50, 50}, {1, 1, 1, 0.9f});
        if (fade > 0) t.FillRect({0, 0, 120, 120}, {0, 0, 0, fade});
        t.FillRect({x, 40, 15, 15}, {0, 1, 0, 0.8f});
        t.PopClip();
        t.DrawTexture(o, {5, 100, 30, 10}, {0.5f, 1, 1, 1}); // above the view
    };
    struct Step {
        float fade, x;
    };
    // The fade lifts (the layers' pixels serve every frame), then the room stands and a piece moves
    // (SDL copies the layers); or the room stands from the start, and the layers are made when the
    // piece first moves, with nothing drawn over them in memory.
    const std::vector<Step> fadingIn{{0.9f, 10}, {0.6f, 10}, {0.2f, 10}, {0, 10}, {0, 14}};
    const std::vector<Step> standing{{0, 10}, {0, 12}, {0, 14}};
    for (bool headless : {false, true})
        for (Props props : {Props::Unturned, Props::Turned, Props::MirroredPart})
            for (const std::vector<Step>* steps : {&fadingIn, &standing}) {
                WindowSettings settings{"test", 120, 120, true};
                settings.headless = headless;
                Window own(settings);
                Renderer r(own);
                auto picture = Picture(r), opaque = Picture(r, true), gradient = Gradient(r);
                const std::string where = std::string(headless ? "headless" : "in a window") +
                                          (props == Props::Turned ? ", turned props" : props == Props::MirroredPart ? ", a mirrored part" : "");
                for (size_t k = 0; k < steps->size(); ++k) {
                    const Step& s = (*steps)[k];
                    draw(r, *picture, *opaque, *gradient, props, s.fade, s.x);
                    r.EndFrame();
                    // Made on the first frame under a fade, on the second when nothing fades.
                    const size_t made = steps == &fadingIn ? 0 : 1;
                    EXPECT_EQ(r.LastFrameMadeLayersInMemory(), k == made && props != Props::MirroredPart) << where << ", frame " << k;
                    EXPECT_EQ(r.LastFrameReusedLayers(), k >= made) << where << ", frame " << k;
                    if (s.fade > 0) {
                        EXPECT_TRUE(r.LastFrameComposedInMemory()) << where << ": the fade over them";
                    }
                    FromScratch scratch(settings);
                    draw(scratch.renderer, *scratch.picture, *scratch.opaque, *scratch.gradient, props, s.fade, s.x);
                    scratch.renderer.EndFrame();
                    EXPECT_TRUE(SamePixels(r, scratch.renderer, 1)) << where << ", fade " << s.fade << ", piece at " << s.x;
                }
            }
}
