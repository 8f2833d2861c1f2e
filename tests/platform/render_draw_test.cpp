/*
 * Draws small scenes and plain shapes, then reads single pixels back and compares them with the
 * expected colours. The fixture writes SVG files, loads them through Assets and hangs them on
 * objects in a Scene. Tests that draw a scene make a window, renderer and camera, attach the
 * device and set the raster scale, then run BeginFrame, DrawSprites and EndFrame. In a 540 x 960
 * window the world origin is pixel (270, 480) and one unit is 50 pixels with y up, which is where
 * the probe positions come from.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <fstream>
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// The folders come first because ofstream does not create them. The temporary stream closes at the
// end of its statement, so the text is in the file on return.
void WriteSprite(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// One colour fills the whole picture, edge to edge, which the plate test relies on when it asks a
// sprite for its SolidColor.
std::string Solid(const char* colour) {
    return std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
                       "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"") + colour + "\"/></svg>";
}

const Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kBlack{0, 0, 0, 1};

::testing::AssertionResult Near(Color actual, Color expected, float tol = 0.04f) {
    // The tolerance of 0.04 is about 10 steps of 255 in each channel: room for rounding in blends,
    // yet far less than the gap between the colours the probes tell apart.
    if (std::fabs(actual.r - expected.r) <= tol && std::fabs(actual.g - expected.g) <= tol &&
        std::fabs(actual.b - expected.b) <= tol && std::fabs(actual.a - expected.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}

// A small asset folder: solid squares and a two-coloured bar (left red, right blue), 100 px = 1 unit.
class SceneRenderTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so assets is given the folder while it has no
    // sprites yet. The files have to be there by the first LoadSprite.
    SceneRenderTest() {
        WriteSprite(dir / "sprites/red.svg", Solid("#ff0000"));
        WriteSprite(dir / "sprites/green.svg", Solid("#00ff00"));
        WriteSprite(dir / "sprites/blue.svg", Solid("#0000ff"));
        WriteSprite(dir / "sprites/white.svg", Solid("#ffffff"));
        WriteSprite(dir / "sprites/halves.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
              "<rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" fill=\"#ff0000\"/>"
              "<rect x=\"100\" y=\"0\" width=\"100\" height=\"100\" fill=\"#0000ff\"/></svg>");
    }

    // The sprite's name doubles as the object's name. Without a parent the object goes to the top
    // of the scene, and the order of the calls sets the tree order that breaks ties in sorting
    // order.
    std::shared_ptr<SpriteRenderer> Add(const std::string& sprite, Vec3 pos, int order = 0, GameObject* parent = nullptr) {
        auto g = scene.CreateObject(sprite, parent);
        g->SetLocalPosition(pos);
        auto r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(assets.LoadSprite(sprite));
        r->SetSortingOrder(order);
        return r;
    }

    // Declaration order matters: assets needs the folder and scene needs the clock. Destruction
    // runs the other way, so the scene goes first and the folder last.
    TestHelpers::TempDir dir{"vaultry-render"};
    Assets assets{dir.Path()};
    Clock clock;
    Scene scene{clock};
};

} // namespace

TEST_F(SceneRenderTest, DrawOrderIsSortingOrderThenTreeOrder) {
    auto a = Add("red", {}, 2);
    auto b = Add("red", {}, -1);
    auto parent = scene.CreateObject("parent");
    auto c = Add("red", {}, 2, parent.get());
    auto d = Add("red", {}, 0, parent.get());
    auto off = Add("red", {}, 0);
    off->SetEnabled(false);
    auto hidden = Add("red", {}, 0);
    hidden->gameObject().SetActive(false);
    auto empty = Add("red", {}, 0);
    empty->SetSprite(nullptr);
    auto e = Add("red", {}, 2);

    auto order = SpriteRenderer::DrawOrder(scene);
    std::vector<SpriteRenderer*> got;
    for (auto& h : order) got.push_back(h.Get());
    // By sorting order: b at -1, d at 0, then a, c and e at 2 in tree order, c counting at its
    // parent's place before e. The disabled, inactive and spriteless ones drop out.
    EXPECT_EQ(got, (std::vector<SpriteRenderer*>{b.get(), d.get(), a.get(), c.get(), e.get()}));

    c->gameObject().SetLayer(3); // layers belong to objects, not to their subtrees
    parent->SetLayer(4);
    // The mask has one bit per layer and this one clears bit 3, so c drops out and four remain.
    // Had the parent's layer spread to its children, c would be on layer 4 and still be counted.
    auto masked = SpriteRenderer::DrawOrder(scene, ~(1 << 3));
    EXPECT_EQ(masked.size(), 4u);
    EXPECT_EQ(SpriteRenderer::DrawOrder(scene, 1 << 3).size(), 1u);
}

TEST_F(SceneRenderTest, SpriteSizeFollowsNaturalSizeAndLossyScale) {
    auto parent = scene.CreateObject("p");
    parent->SetLocalScale({2, 0.5f, 1});
    auto r = Add("halves", {1, 1, 0}, 0, parent.get());
    r->gameObject().SetLocalScale({-1.5f, 2, 1});
    // The bar is 2 x 1 units and the scales multiply to -3 and 1, but a size has no sign: 6 x 1.
    EXPECT_NEAR(r->WorldSize().x, 2 * 1.5f * 2, 1e-5);
    EXPECT_NEAR(r->WorldSize().y, 0.5f * 2 * 1, 1e-5);
    // The parent's scale also stretches the child's position: (1 * 2, 1 * 0.5).
    EXPECT_EQ(r->WorldCenter(), Vec2(2, 0.5f));
}

TEST_F(SceneRenderTest, HeadlessRenderOfASceneHasTheExpectedPixelsAndScreenshot) {
    Window window({"test", 540, 960, true, true});
    Renderer renderer(window);
    renderer.SetAssets(&assets);
    Camera camera(window.Width(), window.Height()); // 50 px per unit
    assets.AttachDevice(renderer.Device());
    // The scale is 0.5 for this window, so a 100 pixel picture is rasterised at 50 pixels, just
    // what one unit takes on screen.
    assets.SetRasterScale(camera.ReferenceScale());

    auto bg = Add("white", {0, 0, 0}, -10);
    // One unit of white stretched to exactly the default view. Order -10 keeps it below the rest,
    // so a probe that hits nothing else sees grey.
    bg->gameObject().SetLocalScale({10.8f, 19.2f, 1});
    bg->SetColor({0.2f, 0.2f, 0.2f, 1});
    Add("red", {0, 0, 0})->gameObject().SetLocalScale({2, 2, 1});      // 100 px square at the centre
    Add("green", {-3, 5, 0}, 5);                                       // higher order wins ...
    Add("blue", {-3, 5, 0}, 1);                                        // ... though drawn later in the tree
    Add("red", {3, 5, 0}, 2);
    Add("blue", {3, 5, 0}, 2);                                         // same order: later in the tree on top
    Add("halves", {0, -5, 0})->gameObject().SetLocalRotationZ(90);     // red half turns to the bottom
    Add("halves", {-3, -5, 0})->SetFlipX(true);                        // blue half on the left
    Add("halves", {3, -5, 0})->gameObject().SetLocalScale({-1, 1, 1}); // mirrored by scale
    // Over the grey this gives 0.5 * 1 + 0.5 * 0.2 = 0.6 in each channel.
    Add("white", {0, 7, 0})->SetColor({1, 1, 1, 0.5f});                // half transparent over grey
    Add("red", {-3, 0, 0})->gameObject().SetActive(false);
    Add("red", {3, 0, 0})->SetEnabled(false);
    auto parent = scene.CreateObject("parent");
    parent->SetLocalPosition({0, -8, 0});
    parent->SetLocalScale({0.5f, 0.5f, 1});
    Add("red", {2, 0, 0}, 0, parent.get())->gameObject().SetLocalScale({2, 2, 1}); // world (1, -8), 1 unit

    renderer.BeginFrame();
    renderer.DrawSprites(scene, camera);
    renderer.EndFrame();

    const Color grey{0.2f, 0.2f, 0.2f, 1};
    // A world point lands at (270 + 50x, 480 + 50y), so the green square at (-3, 5) is probed at
    // (120, 730). The centre square spans x 220 to 320 and y 430 to 530, which puts 314 and 524
    // just inside it and 326 just outside.
    struct Probe {
        int x, y;
        Color c;
        const char* what;
    } probes[] = {
        {270, 480, kRed, "centre square"},
        {314, 524, kRed, "inside its corner"},
        {326, 480, grey, "just outside it"},
        {120, 730, kGreen, "higher sorting order"},
        {420, 730, kBlue, "later in tree order"},
        {270, 200, kRed, "rotated bar, bottom"},
        {270, 260, kBlue, "rotated bar, top"},
        {300, 230, grey, "rotated bar is narrow"},
        {95, 230, kBlue, "flipX: left"},
        {145, 230, kRed, "flipX: right"},
        {395, 230, kBlue, "negative scale: left"},
        {445, 230, kRed, "negative scale: right"},
        {270, 830, {0.6f, 0.6f, 0.6f, 1}, "alpha blend"},
        {120, 480, grey, "inactive object"},
        {420, 480, grey, "disabled renderer"},
        {320, 80, kRed, "child with parent scale"},
        {350, 80, grey, "child is one unit wide"},
    };
    for (const auto& p : probes) EXPECT_TRUE(Near(renderer.ReadPixel(p.x, p.y), p.c)) << p.what;

    // Nothing here creates the shots folder, so Screenshot has to do so to succeed.
    fs::path png = dir / "shots/frame.png";
    ASSERT_TRUE(renderer.Screenshot(png.string()));
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks its own pixel format, and the shifts in the lambda below hold for ARGB8888
    // only. The conversion makes a new surface, so the loaded one can go at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(s->w, 540);
    ASSERT_EQ(s->h, 960);
    auto at = [&](int x, int y) { // screen coordinates, y up
        // Row 0 of a surface is the top one, so y = 0 reads row 959. The pitch is in bytes, hence
        // the division by 4 to step in pixels.
        Uint32 px = static_cast<Uint32*>(s->pixels)[(959 - y) * (s->pitch / 4) + x];
        return Color{((px >> 16) & 0xff) / 255.0f, ((px >> 8) & 0xff) / 255.0f, (px & 0xff) / 255.0f, 1};
    };
    for (const auto& p : probes) EXPECT_TRUE(Near(at(p.x, p.y), p.c)) << "screenshot: " << p.what;
    SDL_FreeSurface(s);
}

TEST_F(SceneRenderTest, OneColourPlatesDrawAsFillsAndAFullOpaqueOneHidesWhatLiesBelow) {
    Window window({"test", 540, 960, true, true});
    Renderer renderer(window);
    renderer.SetAssets(&assets);
    Camera camera(window.Width(), window.Height());
    assets.AttachDevice(renderer.Device());
    assets.SetRasterScale(camera.ReferenceScale());
    Add("red", {0, 0, 0})->gameObject().SetLocalScale({2, 2, 1});
    auto plate = Add("white", {0, 0, 0}, 100); // a fade: tinted, stretched past the screen
    // 30 x 40 units are 1500 x 2000 pixels, well past each edge of the window.
    plate->gameObject().SetLocalScale({30, 40, 1});
    auto top = Add("green", {3, 5, 0}, 200); // above the plate: always drawn
    ASSERT_TRUE(plate->GetSprite()->SolidColor());
    EXPECT_FALSE(assets.LoadSprite("halves")->SolidColor()) << "two colours are a picture";

    // The centre is the tint laid over the red square by its alpha: half black leaves 0.5 of the
    // red.
    struct Case {
        Color tint;
        Color centre;
        const char* what;
    } cases[] = {
        {{0, 0, 0, 1}, kBlack, "opaque black covers the room"},
        {{0, 0, 0, 0.5f}, {0.5f, 0, 0, 1}, "half black darkens it"},
        {{0, 0, 0, 0}, kRed, "clear shows it"},
        {{0, 0, 1, 1}, kBlue, "tinted plate"},
    };
    // One plate is redrawn with changing tints, so what it hid in one frame must not stay hidden.
    // After opaque black the half clear and clear cases need the red square drawn again.
    for (const auto& c : cases) {
        plate->SetColor(c.tint);
        renderer.BeginFrame();
        renderer.DrawSprites(scene, camera);
        renderer.EndFrame();
        EXPECT_TRUE(Near(renderer.ReadPixel(270, 480), c.centre)) << c.what;
        EXPECT_TRUE(Near(renderer.ReadPixel(420, 730), kGreen)) << c.what << ": what lies above stays";
    }
    // A plate that does not cover the whole screen hides nothing outside it.
    plate->SetColor({0, 0, 0, 1});
    // Now the plate spans x 70 to 170 and y 430 to 530. It is still opaque black on a higher
    // order, but the red square starts at x 220 and has to stay visible.
    plate->gameObject().SetLocalScale({2, 2, 1});
    plate->gameObject().SetLocalPosition({-3, 0, 0});
    renderer.BeginFrame();
    renderer.DrawSprites(scene, camera);
    renderer.EndFrame();
    EXPECT_TRUE(Near(renderer.ReadPixel(270, 480), kRed));
    EXPECT_TRUE(Near(renderer.ReadPixel(120, 480), kBlack));
    (void)top;
}

TEST_F(SceneRenderTest, ASurroundIsOnePlateWithThePictureAsItsWindowAndNoDoubledCorners) {
    Window window({"test", 540, 960, true, true});
    Renderer renderer(window);
    renderer.SetAssets(&assets);
    Camera camera(window.Width(), window.Height());
    assets.AttachDevice(renderer.Device());
    assets.SetRasterScale(camera.ReferenceScale());
    // Red covers the whole screen, so what the half transparent picture and plate add can be read
    // from the mix.
    Add("red", {0, 0, 0})->gameObject().SetLocalScale({30, 40, 1});
    auto window1 = Add("halves", {2, 1, 0}, 10); // 2 x 1 units: red left half, blue right half
    // The surround takes a centre, a size and a colour. The centre is in world units and not
    // relative to the picture: measured from the picture at (2, 1), the area would begin near x
    // 100 and miss the far corner probe at (20, 20).
    window1->SetSurround(SpriteRenderer::Surround{{0, 0}, {10.8f, 19.2f}, {0, 0, 0, 1}});
    window1->SetColor({1, 1, 1, 0.5f}); // the renderer's colour tints picture and plate alike

    // Black at half alpha over red, laid down once. Where two pieces of the plate overlapped, the
    // red would fall to 0.25, far outside the tolerance.
    const Color half{0.5f, 0, 0, 1};
    auto draw = [&] {
        renderer.BeginFrame();
        renderer.DrawSprites(scene, camera);
        renderer.EndFrame();
    };
    draw();
    // 50 px per unit: the picture spans x 320..420, y 505..555 (y up).
    EXPECT_TRUE(Near(renderer.ReadPixel(400, 530), {0.5f, 0, 0.5f, 1})) << "the picture, half over red";
    struct Probe {
        int x, y;
        // The corner points lie beside the picture on both axes, where strips laid around it would
        // overlap.
        const char* what;
    } around[] = {{370, 580, "above"}, {370, 480, "below"}, {300, 530, "left"}, {440, 530, "right"},
                  {310, 495, "corner below left"}, {430, 565, "corner above right"}, {20, 20, "far corner"}};
    for (auto& p : around) EXPECT_TRUE(Near(renderer.ReadPixel(p.x, p.y), half)) << p.what;
    // Right at the window's edges the plate meets the picture without a gap or a doubled band.
    EXPECT_TRUE(Near(renderer.ReadPixel(400, 556), half)) << "just above the top edge";
    EXPECT_TRUE(Near(renderer.ReadPixel(400, 553), {0.5f, 0, 0.5f, 1})) << "inside the top edge";

    // Outside its area the plate draws nothing.
    window1->SetSurround(SpriteRenderer::Surround{{2, 1}, {4, 4}, {0, 0, 0, 1}});
    // The area is now 4 x 4 units around the picture, x 270 to 470 and y 430 to 630, so (20, 20)
    // is outside and (370, 580) inside.
    draw();
    EXPECT_TRUE(Near(renderer.ReadPixel(20, 20), kRed));
    EXPECT_TRUE(Near(renderer.ReadPixel(370, 580), half));
    // Off screen, the picture still leaves its plate on screen.
    window1->gameObject().SetLocalPosition({8, 1, 0});
    window1->SetSurround(SpriteRenderer::Surround{{0, 0}, {10.8f, 19.2f}, {0, 0, 0, 1}});
    draw();
    EXPECT_TRUE(Near(renderer.ReadPixel(270, 480), half));
}

TEST_F(SceneRenderTest, LetterboxBarsKeepTheClearColourOnA4by3Window) {
    Window window({"test", 768, 1024, true, true});
    Renderer renderer(window);
    renderer.SetAssets(&assets);
    assets.AttachDevice(renderer.Device());
    Camera camera(768, 1024);
    // Two colours are at work: the one given to BeginFrame fills the bars, the camera's fills the
    // view where no sprite covers it.
    camera.SetBackgroundColor(kGreen);
    auto big = Add("red", {0, 0, 0});
    // At 53.33 pixels per unit the square would reach over both bars, so they stay black only if
    // sprites are cut to the viewport, x 96 to 672.
    big->gameObject().SetLocalScale({40, 40, 1}); // far larger than the view
    renderer.BeginFrame(kBlack);
    renderer.DrawSprites(scene, camera);
    renderer.EndFrame();
    EXPECT_TRUE(Near(renderer.ReadPixel(50, 500), kBlack));  // left bar
    EXPECT_TRUE(Near(renderer.ReadPixel(700, 500), kBlack)); // right bar
    EXPECT_TRUE(Near(renderer.ReadPixel(100, 500), kRed));
    EXPECT_TRUE(Near(renderer.ReadPixel(660, 10), kRed));
    // With nothing left to draw, the view must show the camera's own colour and not the red of the
    // frame before.
    big->SetEnabled(false);
    renderer.BeginFrame(kBlack);
    renderer.DrawSprites(scene, camera);
    renderer.EndFrame();
    EXPECT_TRUE(Near(renderer.ReadPixel(384, 512), kGreen)); // the camera's background inside the view
    EXPECT_TRUE(Near(renderer.ReadPixel(20, 512), kBlack));
}

TEST(RendererDrawApiTest, FillClipAndTexturesInScreenPixels) {
    Window window({"test", 200, 200, true, true});
    Renderer renderer(window);
    renderer.BeginFrame(kBlack);
    renderer.FillRect({10, 10, 20, 20}, kRed);
    EXPECT_TRUE(Near(renderer.ReadPixel(15, 15), kRed)) << "y counts from the bottom";
    EXPECT_TRUE(Near(renderer.ReadPixel(15, 185), kBlack));

    renderer.PushClip({0, 0, 100, 100});
    renderer.PushClip({50, 50, 100, 100}); // intersects to (50, 50, 50, 50)
    renderer.FillRect({0, 0, 200, 200}, kBlue);
    EXPECT_TRUE(Near(renderer.ReadPixel(75, 75), kBlue));
    EXPECT_TRUE(Near(renderer.ReadPixel(120, 120), kBlack));
    // Inside the outer clip but outside the inner one, so the two have to be combined; the latest
    // clip alone is not what this point tests for on the right, where (120, 120) lies inside the
    // inner clip only.
    EXPECT_TRUE(Near(renderer.ReadPixel(40, 75), kBlack));
    renderer.PopClip();
    // The pop brings back the outer clip, not the full window: (25, 25) is painted and (150, 150)
    // is not.
    renderer.FillRect({0, 0, 200, 200}, kGreen);
    EXPECT_TRUE(Near(renderer.ReadPixel(25, 25), kGreen));
    EXPECT_TRUE(Near(renderer.ReadPixel(150, 150), kBlack));
    // An empty clip has to block drawing; taken for no clip at all, it would let the red through.
    renderer.PushClip({300, 300, 10, 10}); // empty intersection draws nothing
    renderer.FillRect({0, 0, 200, 200}, kRed);
    EXPECT_TRUE(Near(renderer.ReadPixel(25, 25), kGreen));
    renderer.PopClip();
    renderer.PopClip();
    // Three pushes and three pops, the push with the empty result included.
    EXPECT_EQ(renderer.ClipDepth(), 0);

    // A text-like texture: top row red, bottom row blue (surface rows run top-down).
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<Uint32*>(surf->pixels);
    px[0] = px[1] = 0xffff0000;
    // pitch / 4 is the index of the first pixel of the second row, which holds even when rows
    // carry padding.
    px[surf->pitch / 4] = px[surf->pitch / 4 + 1] = 0xff0000ff;
    auto tex = renderer.CreateTexture(surf);
    // The surface goes before the first draw, so the texture cannot depend on its memory.
    SDL_FreeSurface(surf);
    ASSERT_TRUE(tex);
    renderer.BeginFrame(kBlack);
    renderer.DrawTexture(*tex, {100, 100, 40, 40});
    EXPECT_TRUE(Near(renderer.ReadPixel(120, 135), kRed)) << "image top is screen top";
    EXPECT_TRUE(Near(renderer.ReadPixel(120, 105), kBlue));
    // Rotated 90 degrees counter-clockwise about its bottom-left corner: it swings to the left.
    // Frames 2 and 3 repeat the draw (a still rotation is rotated once and cached) and must match.
    for (int frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        renderer.BeginFrame(kBlack);
        renderer.FillRect({60, 90, 10, 10}, kGreen);
        // Turned about (100, 100) the picture covers x 60 to 100 and y 100 to 140, with its old
        // top half at x 60 to 80. The green square ends right below it at y 100. Frame 3 halves
        // the alpha to show that a repeated draw still takes its own tint.
        renderer.DrawTexture(*tex, {100, 100, 40, 40}, {1, 1, 1, frame == 3 ? 0.5f : 1.0f}, 90, {0, 0});
        Color red = frame == 3 ? Color{0.5f, 0, 0, 1} : kRed, blue = frame == 3 ? Color{0, 0, 0.5f, 1} : kBlue;
        EXPECT_TRUE(Near(renderer.ReadPixel(70, 120), red)) << "old top now left";
        EXPECT_TRUE(Near(renderer.ReadPixel(95, 120), blue));
        EXPECT_TRUE(Near(renderer.ReadPixel(120, 120), kBlack));
        EXPECT_TRUE(Near(renderer.ReadPixel(65, 95), kGreen)) << "outside the turned picture stays untouched";
    }
    // Flipped and rotated, drawn over several frames at a moving position.
    for (int frame = 0; frame < 3; ++frame) {
        renderer.BeginFrame(kBlack);
        // The pivot is the picture's centre, so half a turn keeps the rectangle in place and swaps
        // only its content. Both columns are alike, so the sideways swap does not show.
        renderer.DrawTexture(*tex, {100.0f + frame, 100, 40, 40}, {1, 1, 1, 1}, 180, {0.5f, 0.5f}, false, true);
        EXPECT_TRUE(Near(renderer.ReadPixel(120 + frame, 135), kRed)) << "flipY then half a turn: top stays top";
        EXPECT_TRUE(Near(renderer.ReadPixel(120 + frame, 105), kBlue));
    }
    // A source region and a tint with alpha.
    renderer.BeginFrame(kBlack);
    // The source region counts rows from the top of the image, unlike screen rectangles, so it
    // takes the blue row. At half alpha over black that gives 0.5 blue.
    renderer.DrawTexture(*tex, {0, 0, 50, 50}, {1, 1, 1, 0.5f}, 0, {0.5f, 0.5f}, false, false, {0, 1, 2, 1});
    EXPECT_TRUE(Near(renderer.ReadPixel(25, 25), {0, 0, 0.5f, 1}));
    renderer.EndFrame();
}

TEST(RendererWindowTest, RendersThroughTheDummyVideoDriverToo) {
    // The last argument 0 keeps a driver already set in the environment. The variable has to be
    // there before the window is made.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Window window({"test", 120, 80, true, false});
    ASSERT_FALSE(window.Headless());
    Renderer renderer(window);
    EXPECT_EQ(renderer.BackendName(), "software");
    renderer.BeginFrame(kBlack);
    renderer.FillRect({0, 0, 60, 80}, kGreen);
    renderer.EndFrame();
    EXPECT_TRUE(Near(renderer.ReadPixel(10, 10), kGreen)) << "readable after presenting";
    EXPECT_TRUE(Near(renderer.ReadPixel(100, 10), kBlack));
    window.SetSize(90, 60);
    renderer.BeginFrame(kBlue);
    renderer.EndFrame();
    // The size is compared with what the window reports, not with 90, so the test holds for
    // whatever width the driver grants.
    EXPECT_EQ(renderer.Width(), window.Width());
    EXPECT_TRUE(Near(renderer.ReadPixel(window.Width() - 1, window.Height() - 1), kBlue));
}

TEST(WindowTest, MouseAndFingerCoordinatesBecomeScreenPixelsWithYUp) {
    Window window({"test", 540, 960, true, true});
    EXPECT_EQ(window.PointToScreen(0, 0), Vec2(0, 960));
    EXPECT_EQ(window.PointToScreen(100, 960), Vec2(100, 0));
    // From the top left, 0.25 * 960 = 240 down, which is 960 - 240 = 720 up.
    EXPECT_EQ(window.NormalizedToScreen(0.5f, 0.25f), Vec2(270, 720));
    int fired = 0;
    auto c = window.Resized().Subscribe([&](int w, int h) {
        ++fired;
        EXPECT_EQ(w, 768);
        EXPECT_EQ(h, 1024);
    });
    window.SetSize(768, 1024);
    // The checks in the callback count only if it runs, and the counter proves that it ran exactly
    // once.
    EXPECT_EQ(fired, 1);
    // The flip uses the new height: 1024 - 24 = 1000.
    EXPECT_EQ(window.PointToScreen(0, 24), Vec2(0, 1000));
}
