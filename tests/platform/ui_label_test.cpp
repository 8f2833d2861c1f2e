/*
 * Exercises text drawing from two sides: labels drawn through a UiRoot onto a canvas that notes
 * what it receives, and the font layer called directly for surfaces and layouts. The label tests
 * share a fixture with one 400x100 label on a 540x960 screen; they draw the root, change
 * something, draw again, and compare the label's render count with the textures that reached the
 * canvas. Given a device, the canvas makes real textures through a software SDL renderer; without
 * one it returns null, which stands for headless running. The tests depend on installed DejaVu
 * fonts.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <string>
#include <vector>
#include "helpers/LogCapture.h"
#include "platform/assets/Texture.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiLabel.h"
#include "platform/ui/UiRoot.h"

using namespace Platform;

namespace {

// A software SDL renderer on a surface: real textures without a window or video driver.
struct SoftwareDevice {
    // The members initialise in the order they are declared: the renderer needs the surface and
    // the device needs the renderer, so they must not be reordered.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    std::shared_ptr<GraphicsDevice> device = std::make_shared<GraphicsDevice>(renderer);
    ~SoftwareDevice() {
        // The device is told of the loss while its renderer still exists; then the renderer goes,
        // and last the surface it draws on. The order matters because a canvas or a label can
        // still hold a shared device or a texture after this struct has gone.
        device->Lose();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
};

// Keeps a record of texture draws, which is how a label's text arrives. Clips are ignored, so the
// recorded rectangles are the full ones.
class TextCanvas : public UiCanvas {
public:
    explicit TextCanvas(std::shared_ptr<GraphicsDevice> device = nullptr) : _device(std::move(device)) {}
    struct Drawn {
        ScreenRect rect;
        Color tint;
        // The texture's own pixel size, kept beside the target rectangle so a test can tell
        // whether the text was stretched.
        int w, h;
    };
    std::vector<Drawn> texts;
    int created = 0;

    void DrawSprite(Sprite&, const ScreenRect&, Color, float, bool, bool) override {}
    void DrawTexture(const Texture& t, const ScreenRect& dst, Color tint, float) override {
        texts.push_back({dst, tint, t.Width(), t.Height()});
    }
    void FillRect(const ScreenRect&, Color) override {}
    void PushClip(const ScreenRect&) override {}
    void PopClip() override {}
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* s) override {
        // Counted before the device is checked, so a call that yields null counts too.
        ++created;
        return _device ? _device->CreateTexture(s) : nullptr;
    }

private:
    std::shared_ptr<GraphicsDevice> _device;
};

// The device is declared first and therefore destroyed last, after the scene and the label that
// may still hold one of its textures.
class LabelFixture : public ::testing::Test {
protected:
    SoftwareDevice gpu;
    Clock clock;
    Scene scene{clock};
    std::shared_ptr<GameObject> uiObject;
    std::shared_ptr<UiRoot> root;
    std::shared_ptr<GameObject> labelObject;
    std::shared_ptr<UiLabel> label;

    void SetUp() override {
        uiObject = scene.CreateObject("UI");
        root = uiObject->AddComponent<UiRoot>();
        // This is half of the 1080x1920 reference size, so the scale is 0.5: the 400x100 label
        // covers 200x50 screen pixels and its font size of 40 becomes about 20.
        root->SetScreenSize(540, 960);
        labelObject = scene.CreateObject("title", uiObject.get());
        labelObject->AddComponent<RectTransform>()->SetSize({400, 100});
        label = labelObject->AddComponent<UiLabel>();
        label->SetText("Level 001");
        label->SetFontSize(40);
        // A fatal failure in SetUp makes gtest skip the test body, so missing fonts give this one
        // message instead of a series of misleading ones.
        ASSERT_NE(root->GetFonts(), nullptr) << "DejaVu fonts are needed";
    }
};

} // namespace

TEST_F(LabelFixture, RendersOnlyWhenTheTextChanges) {
    TextCanvas canvas(gpu.device);
    root->Draw(canvas);
    EXPECT_EQ(label->RenderCount(), 1);
    root->Draw(canvas);
    root->Draw(canvas);
    EXPECT_EQ(label->RenderCount(), 1) << "a cached text is not rendered again";
    ASSERT_EQ(canvas.texts.size(), 3u);

    // Setting the same string again must not count as a change.
    label->SetText("Level 001");
    label->SetColor({1, 0, 0, 0.5f});
    // The group sits on the label's parent, so its alpha multiplies the label's own: 0.5 * 0.5
    // gives the 0.25 expected in the tint.
    uiObject->AddComponent<UiGroup>()->SetAlpha(0.5f);
    labelObject->SetLocalPosition({30, 30, 0});
    labelObject->SetLocalScale({0.75f, 0.75f, 1});
    root->Draw(canvas);
    EXPECT_EQ(label->RenderCount(), 1) << "colour, alpha and transform only tint and place the texture";
    EXPECT_EQ(canvas.texts.back().tint, (Color{1, 0, 0, 0.25f}));

    // The changes add up, each on top of the ones before. Each must cost exactly one render: the
    // first draw after it renders, and the second must come from the cache.
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"text", [&] { label->SetText("Level 002"); }},
        {"size", [&] { label->SetFontSize(50); }},
        {"weight", [&] { label->SetBold(true); }},
        {"alignment", [&] { label->SetAlignment(TextAlign::Left); }},
        {"wrap width", [&] { labelObject->GetComponent<RectTransform>()->SetSize({300, 100}); }},
        {"screen scale", [&] { root->SetScreenSize(1080, 1920); }},
    };
    int expected = 1;
    for (auto& step : steps) {
        step.change();
        root->Draw(canvas);
        root->Draw(canvas);
        EXPECT_EQ(label->RenderCount(), ++expected) << step.what;
    }
    // One texture per render: the first one plus six steps makes 7.
    EXPECT_EQ(canvas.created, expected);
}

// The canvas returns null here, and the label must remember that it has already tried. Otherwise
// it would render the text again on each of the five draws.
TEST_F(LabelFixture, HeadlessLabelsRenderOnceAndNothingForEmptyText) {
    TextCanvas headless; // no device: no textures
    for (int i = 0; i < 5; ++i) root->Draw(headless);
    EXPECT_EQ(label->RenderCount(), 1);
    EXPECT_TRUE(headless.texts.empty());

    label->SetText("");
    root->Draw(headless);
    EXPECT_EQ(label->RenderCount(), 1);

    // The new text would need a render, but with alpha 0 nothing could be seen, so the count stays
    // at 1.
    label->SetText("x");
    label->SetColor({1, 1, 1, 0});
    root->Draw(headless);
    EXPECT_EQ(label->RenderCount(), 1) << "an invisible label is not rendered";
}

// The text has not changed, yet the cached texture belongs to a device that is gone. The label
// must notice this and render a second time for the new canvas.
TEST_F(LabelFixture, ALostDeviceGetsAFreshTexture) {
    TextCanvas canvas(gpu.device);
    root->Draw(canvas);
    SoftwareDevice other;
    gpu.device->Lose();
    TextCanvas next(other.device);
    root->Draw(next);
    EXPECT_EQ(label->RenderCount(), 2);
    ASSERT_EQ(next.texts.size(), 1u);
}

TEST_F(LabelFixture, TextIsPlacedByItsAlignment) {
    TextCanvas canvas(gpu.device);
    // The rectangle 400x100 at the centre is (170, 455)-(370, 505) on a 540x960 screen; text is
    // snapped to whole pixels.
    struct Case {
        TextAlign h;
        VerticalAlign v;
    } cases[] = {{TextAlign::Left, VerticalAlign::Top},
                 {TextAlign::Center, VerticalAlign::Middle},
                 {TextAlign::Right, VerticalAlign::Bottom}};
    // Each pass pairs one horizontal with one vertical alignment, so three passes cover all six
    // values.
    for (auto& c : cases) {
        label->SetAlignment(c.h);
        label->SetVerticalAlignment(c.v);
        // Cleared at the start of a pass, not at the end, so the last case's text is still there
        // for the height check after the loop.
        canvas.texts.clear();
        root->Draw(canvas);
        ASSERT_EQ(canvas.texts.size(), 1u);
        ScreenRect r = canvas.texts[0].rect;
        // The tolerance is tight for the size, which must match the texture exactly, and half a
        // pixel for the positions, which snapping may shift.
        EXPECT_NEAR(r.w, canvas.texts[0].w, 1e-3f) << "drawn at its pixel size";
        EXPECT_NEAR(r.h, canvas.texts[0].h, 1e-3f);
        if (c.h == TextAlign::Left) {
            EXPECT_NEAR(r.x, 170, 0.5f);
        }
        if (c.h == TextAlign::Center) {
            EXPECT_NEAR(r.x + r.w / 2, 270, 0.5f);
        }
        if (c.h == TextAlign::Right) {
            EXPECT_NEAR(r.x + r.w, 370, 0.5f);
        }
        // Screen y grows upwards: the top edge is y + h = 480 + 25 = 505 and the bottom edge is y
        // = 480 - 25 = 455.
        if (c.v == VerticalAlign::Top) {
            EXPECT_NEAR(r.y + r.h, 505, 0.5f);
        }
        if (c.v == VerticalAlign::Middle) {
            EXPECT_NEAR(r.y + r.h / 2, 480, 0.5f);
        }
        if (c.v == VerticalAlign::Bottom) {
            EXPECT_NEAR(r.y, 455, 0.5f);
        }
    }
    // 40 reference px at scale 0.5: a line is about 20 screen px high.
    EXPECT_GT(canvas.texts[0].h, 18);
    EXPECT_LT(canvas.texts[0].h, 30);
}

// PreferredSize is compared in reference pixels, so the limit is the rectangle's 400 and not its
// 200 on screen. The factor 1.5 tells two lines from one without relying on the font's exact line
// height.
TEST_F(LabelFixture, WrapsIntoTheRectangle) {
    label->SetText("Find the key that opens the old wooden chest");
    label->SetWrap(false);
    Vec2 single = label->PreferredSize();
    EXPECT_GT(single.x, 400);
    label->SetWrap(true);
    Vec2 wrapped = label->PreferredSize();
    EXPECT_LE(wrapped.x, 400);
    EXPECT_GT(wrapped.y, single.y * 1.5f);

    // Wrapping is still on, but these words are far too short to need it, so the extra height
    // comes from the line break alone.
    label->SetText("one\ntwo");
    EXPECT_GT(label->PreferredSize().y, single.y * 1.5f) << "a line break starts a new line";

    // A word longer than the width (or a script without spaces) breaks between characters.
    label->SetText("ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ");
    Vec2 broken = label->PreferredSize();
    EXPECT_LE(broken.x, 400);
    EXPECT_GT(broken.y, single.y * 1.5f);
}

TEST(UiFonts, RendersWhiteTextOnTransparent) {
    Fonts fonts;
    ASSERT_TRUE(fonts.Ready());
    TextSettings s;
    s.pixelSize = 24;
    SDL_Surface* surface = fonts.Render("Hello", s);
    ASSERT_NE(surface, nullptr);
    int inked = 0, notWhite = 0;
    for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x) {
            // The pitch is in bytes and a pixel takes four, so pitch / 4 is the step between rows.
            // It may be larger than the width because of padding.
            Uint32 px = static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
            Uint8 r, g, b, a;
            SDL_GetRGBA(px, surface->format, &r, &g, &b, &a);
            // Smoothed edges must carry their softness in alpha and stay white in colour; a tint
            // multiplied onto the texture then gives exactly the label's colour.
            if (a > 0) {
                ++inked;
                if (r != 255 || g != 255 || b != 255) ++notWhite;
            }
        }
    // The caller owns the surface that Render returns and must release it.
    Fonts::FreeSurface(surface);
    EXPECT_GT(inked, 50);
    EXPECT_EQ(notWhite, 0);

    EXPECT_EQ(fonts.Render("", s), nullptr);
    // Bold is wider; invalid UTF-8 is drawn as replacement characters, not refused.
    TextSettings bold = s;
    bold.weight = FontWeight::Bold;
    EXPECT_GT(fonts.Layout("Menu", bold).width, fonts.Layout("Menu", s).width);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // \xfe escape.
    SDL_Surface* bad = fonts.Render("a\xff\xfe" "b", s);
    EXPECT_NE(bad, nullptr);
    Fonts::FreeSurface(bad);
}

// Fallback fonts supply the characters the faces before them lack, and only those: a fallback is
// opened for such a character, never for Latin text (here one that cannot be opened, which says so
// when first needed, and only once), and the ones after it still serve in their order.
TEST(UiFonts, FallbackFontsSupplyMissingCharactersAndOpenOnlyForThem) {
    const std::string dir = "/usr/share/fonts/truetype/dejavu/";
    const std::string hebrew = "\xD7\x90\xD7\x91"; // two letters DejaVu Serif lacks and DejaVu Sans has
    TextSettings s;
    s.pixelSize = 32;
    Fonts sans(dir + "DejaVuSans.ttf", dir + "DejaVuSans-Bold.ttf", {});
    Fonts serifOnly(dir + "DejaVuSerif.ttf", dir + "DejaVuSerif-Bold.ttf", {});
    Fonts serifWithFallback(dir + "DejaVuSerif.ttf", dir + "DejaVuSerif-Bold.ttf", {dir + "DejaVuSans.ttf"});
    // The width in the Sans face is the yardstick: a layout of the same width shows that the
    // glyphs came from that face.
    int fromSans = sans.Layout(hebrew, s).width;
    EXPECT_EQ(serifWithFallback.Layout(hebrew, s).width, fromSans);
    EXPECT_NE(serifOnly.Layout(hebrew, s).width, fromSans) << "without the fallback the glyphs are missing";
    // Latin text stays in the primary face.
    EXPECT_EQ(serifWithFallback.Layout("Menu", s).width, serifOnly.Layout("Menu", s).width);

    Fonts serif(dir + "DejaVuSerif.ttf", dir + "DejaVuSerif-Bold.ttf", {"/nonexistent/fallback.ttf", dir + "DejaVuSans.ttf"});
    // Capturing starts after the fonts are constructed, so the log holds only what rendering and
    // layout report.
    TestHelpers::LogCapture log;
    SDL_Surface* latin = serif.Render("Menu", s);
    EXPECT_NE(latin, nullptr);
    Fonts::FreeSurface(latin);
    EXPECT_TRUE(serif.Missing("Menu").empty());
    // The streamed front() is evaluated only when the expectation fails, which is when the list
    // has an entry.
    EXPECT_TRUE(log.Problems().empty()) << "a fallback was opened for Latin text: " << log.Problems().front().Text;
    EXPECT_EQ(serif.Layout(hebrew, s).width, fromSans) << "the fallback after the broken one";
    EXPECT_TRUE(serif.Missing(hebrew).empty());
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems().front().Text.find("/nonexistent/fallback.ttf"), std::string::npos) << log.Problems().front().Text;
    // The bold weight needs the fallbacks again, which would be a second chance to report the
    // broken one.
    TextSettings bold = s;
    bold.weight = FontWeight::Bold;
    EXPECT_GT(serif.Layout(hebrew, bold).width, 0);
    EXPECT_EQ(log.Problems().size(), 1u) << "a fallback that does not open was reported again";
}

TEST(UiFonts, MissingFontFilesAreRefusedQuietly) {
    // The sink is swapped out to keep the expected errors silent, and the previous one is put back
    // at the end. EXPECT does not leave the test on failure, so the restoring line is still
    // reached.
    auto sink = Log::SetSink(nullptr);
    Fonts none("/nonexistent/a.ttf", "/nonexistent/b.ttf", {});
    EXPECT_FALSE(none.Ready());
    TextSettings s;
    EXPECT_TRUE(none.Layout("text", s).lines.empty());
    EXPECT_EQ(none.Render("text", s), nullptr);
    Log::SetSink(sink);
}
