#include <gtest/gtest.h>
#include <SDL.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include "platform/assets/Assets.h"
#include "platform/assets/SurfaceReleaser.h"
#include "platform/assets/SvgSize.h"
#include "platform/assets/Texture.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "tests/platform/helpers/Eventually.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string SquareSvg(const std::string& w, const std::string& h, const std::string& extra = {}) {
    return "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> in a comment -->\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" " + extra + " width=\"" + w + "\" height=\"" + h +
           "\"><rect width=\"100%\" height=\"100%\" fill=\"#ff0000\"/></svg>";
}

class AssetsTest : public ::testing::Test {
protected:
    TestHelpers::TempDir dir{"vaultry-assets"};
    Assets assets{dir.Path()};
    void Sprite(const std::string& path, const std::string& svg) { Write(dir / ("sprites/" + path + ".svg"), svg); }
};

} // namespace

TEST(SvgSizeTest, ReadsTheSizeTheRasteriserUses) {
    struct Case {
        const char* doc;
        float w, h;
    } cases[] = {
        {R"(<svg width="1080" height="1920" viewBox="0 0 10 10">)", 1080, 1920},
        {R"(<svg height='50px' width='40px'>)", 40, 50},
        {R"(<svg viewBox="0 0 256 128">)", 256, 128},
        {R"(<svg viewBox="10,20,30,40" width="100%">)", 30, 40},       // percentages fall back to the viewBox
        {R"(<svg width="72pt" height="1in">)", 96, 96},
        {R"(<svg width="25.4mm" height="2.54cm">)", 96, 96},
        {R"(<svg stroke-width="3" width="12" height="7">)", 12, 7},    // stroke-width is not width
        {"<?xml version='1.0'?><!-- <svg width='1' height='1'> --><svg\nwidth=\"5\"\nheight=\"6\">", 5, 6},
    };
    for (const auto& c : cases) {
        auto size = ReadSvgSize(c.doc);
        ASSERT_TRUE(size.has_value()) << c.doc;
        EXPECT_FLOAT_EQ(size->x, c.w) << c.doc;
        EXPECT_FLOAT_EQ(size->y, c.h) << c.doc;
    }
    EXPECT_FALSE(ReadSvgSize(R"(<svg xmlns="x">)").has_value());
    EXPECT_FALSE(ReadSvgSize(R"(<svgz width="1" height="1">)").has_value());
    EXPECT_FALSE(ReadSvgSize("not svg at all").has_value());
}

TEST_F(AssetsTest, SpritePathsResolveUnderTheSpritesFolderSvgFirst) {
    Sprite("Background/Walls/wall_3", SquareSvg("1080", "1920"));
    Write(dir / "sprites/Background/Walls/wall_3.png", "not used: svg wins");
    auto s = assets.LoadSprite("Background/Walls/wall_3");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Path(), "Background/Walls/wall_3");
    EXPECT_EQ(s->Name(), "wall_3");
    EXPECT_EQ(s->Size(), Vec2(1080, 1920));
    EXPECT_EQ(s->WorldSize(), Vec2(10.8f, 19.2f));
    EXPECT_EQ(s->Pivot(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(s->GetTexture()); // no device: size only
    EXPECT_EQ(assets.LoadSprite("Background/Walls/wall_3"), s) << "cached: same object";
    EXPECT_EQ(assets.LoadSprite("Background/Walls/wall_3.svg"), s) << "an explicit extension names the same sprite";
    EXPECT_TRUE(assets.HasSprite("Background/Walls/wall_3"));
    EXPECT_FALSE(assets.HasSprite("Background/Walls/wall_4"));
}

TEST_F(AssetsTest, MissingSpriteNamesThePathAndTheFilesLookedFor) {
    try {
        assets.LoadSprite("Background/Walls/wall_9");
        FAIL() << "expected AssetNotFound";
    } catch (const AssetNotFound& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("Sprite 'Background/Walls/wall_9' not found"), std::string::npos) << msg;
        EXPECT_NE(msg.find((dir.Path() / "sprites/Background/Walls/wall_9.svg").string()), std::string::npos) << msg;
        EXPECT_NE(msg.find("wall_9.png"), std::string::npos) << msg;
    }
    EXPECT_EQ(assets.TryLoadSprite("Background/Walls/wall_9"), nullptr);
}

TEST_F(AssetsTest, PathsThatCouldLeaveTheRootAreRefused) {
    Write(dir / "secret.svg", SquareSvg("1", "1"));
    for (const char* bad : {"../secret", "a/../../secret", "/etc/passwd", "a\\b", "", "C:/x"})
        EXPECT_THROW(assets.LoadSprite(bad), std::invalid_argument) << bad;
    EXPECT_THROW(assets.LoadJson("../x"), std::invalid_argument);
    EXPECT_NO_THROW(assets.TryLoadSprite("dots..in..name")); // ".." inside a name is harmless
}

TEST_F(AssetsTest, SvgWithoutSizeAndBrokenPngGiveClearErrors) {
    Sprite("bad", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=\"1\" height=\"1\"/></svg>");
    Write(dir / "sprites/broken.png", "PNG? no");
    try {
        assets.LoadSprite("bad");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("bad.svg"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("width/height or viewBox"), std::string::npos) << e.what();
    }
    EXPECT_THROW(assets.LoadSprite("broken"), std::runtime_error);
}

TEST_F(AssetsTest, JsonDocumentsAreCachedAndParseErrorsNameFileLineAndColumn) {
    Write(dir / "rooms/level_001.json", R"({"name": "first", "objects": [1, 2]})");
    auto doc = assets.LoadJson("rooms/level_001");
    EXPECT_EQ((*doc)["name"], "first");
    EXPECT_EQ(assets.LoadJson("rooms/level_001"), doc);
    EXPECT_EQ(assets.LoadJson("rooms/level_001.json"), assets.LoadJson("rooms/level_001.json"));

    Write(dir / "rooms/broken.json", "{\n  \"a\": 1,\n  \"b\": ,\n}");
    try {
        assets.LoadJson("rooms/broken");
        FAIL();
    } catch (const std::runtime_error& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find((dir.Path() / "rooms/broken.json").string() + ": JSON parse error at line 3, column 8"),
                  std::string::npos)
            << msg;
        EXPECT_NE(msg.find("(byte 20)"), std::string::npos) << msg;
    }
    EXPECT_THROW(assets.LoadJson("rooms/none"), AssetNotFound);
}

TEST_F(AssetsTest, UnloadUnusedDropsOnlyWhatNobodyHolds) {
    Sprite("a", SquareSvg("10", "10"));
    Sprite("b", SquareSvg("10", "10"));
    Write(dir / "doc.json", "{}");
    auto held = assets.LoadSprite("a");
    std::weak_ptr<Platform::Sprite> dropped = assets.LoadSprite("b");
    assets.LoadJson("doc");
    EXPECT_EQ(assets.LoadedCount(), 3);
    EXPECT_EQ(assets.UnloadUnused(), 2);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(assets.LoadSprite("a"), held);
    EXPECT_EQ(assets.LoadedCount(), 1);
}

TEST_F(AssetsTest, ListSpritesGivesPathsWithoutExtensions) {
    Sprite("UI/icon_b", SquareSvg("1", "1"));
    Sprite("UI/icon_a", SquareSvg("1", "1"));
    Write(dir / "sprites/UI/nested/c.png", "");
    Write(dir / "sprites/UI/readme.txt", "");
    EXPECT_EQ(assets.ListSprites("UI"), (std::vector<std::string>{"UI/icon_a", "UI/icon_b", "UI/nested/c"}));
    EXPECT_TRUE(assets.ListSprites("Nothing").empty());
}

TEST_F(AssetsTest, OtherTypesLoadThroughRegisteredLoaders) {
    struct Blob {
        std::string path;
    };
    EXPECT_THROW(assets.Load<Blob>("x"), std::logic_error);
    int calls = 0;
    assets.RegisterLoader<Blob>([&](const std::string& p) {
        ++calls;
        if (p == "missing") throw AssetNotFound("Blob 'missing' not found");
        return std::make_shared<Blob>(Blob{p});
    });
    auto a = assets.Load<Blob>("one");
    EXPECT_EQ(a->path, "one");
    EXPECT_EQ(assets.Load<Blob>("one"), a);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(assets.TryLoad<Blob>("missing"), nullptr);
    a.reset();
    EXPECT_EQ(assets.UnloadUnused(), 1);
}

// With a renderer: SVGs are rasterised at natural size x raster scale, once, and preloaded sprites
// are not rasterised again during play.
TEST_F(AssetsTest, RasterisesAtTheWindowScaleAndWarnsOnlyWhenRasterisingDuringPlay) {
    Window window({"test", 64, 64, false, true});
    Renderer renderer(window);
    assets.AttachDevice(renderer.Device());
    assets.SetRasterScale(0.5f);
    Sprite("wide", SquareSvg("200", "100"));
    Sprite("odd", SquareSvg("33", "21", "viewBox=\"0 0 66 42\""));
    Sprite("late", SquareSvg("10", "10"));

    TestHelpers::LogCapture log;
    assets.Preload({"wide", "odd", "wide"});
    assets.SetPlaying(true);
    auto wide = assets.LoadSprite("wide");
    ASSERT_TRUE(wide->GetTexture());
    EXPECT_EQ(wide->GetTexture()->Width(), 100);
    EXPECT_EQ(wide->GetTexture()->Height(), 50);
    EXPECT_EQ(wide->Size(), Vec2(200, 100)) << "natural size stays in reference pixels";
    auto odd = assets.LoadSprite("odd");
    EXPECT_EQ(odd->GetTexture()->Width(), 17); // round(16.5)
    EXPECT_TRUE(log.Problems().empty());

    auto late = assets.LoadSprite("late");
    ASSERT_TRUE(late->GetTexture());
    ASSERT_EQ(log.Problems().size(), 1u);
    EXPECT_NE(log.Problems()[0].Text.find("Sprite 'late' rasterised during play"), std::string::npos);

    // A new scale (the window grew) never rasterises during play: the old texture stays until the
    // next Preload; outside play it is redone on next use. The sprite object stays the same.
    log.Clear();
    assets.SetRasterScale(1.0f);
    assets.EnsureTexture(*wide);
    EXPECT_EQ(wide->GetTexture()->Width(), 100);
    EXPECT_TRUE(log.Problems().empty());
    assets.Preload({"wide"});
    EXPECT_EQ(wide->GetTexture()->Width(), 200);
    assets.SetPlaying(false);
    assets.EnsureTexture(*odd);
    EXPECT_EQ(odd->GetTexture()->Width(), 33);
    EXPECT_EQ(assets.LoadSprite("wide"), wide);
    EXPECT_THROW(assets.Preload({"wide", "nope"}), AssetNotFound);
}

TEST_F(AssetsTest, NaturalSizeMatchesTheRasterisedSizeAtScaleOne) {
    Window window({"test", 16, 16, false, true});
    Renderer renderer(window);
    assets.AttachDevice(renderer.Device());
    Sprite("mm", SquareSvg("25.4mm", "12.7mm"));
    Sprite("vb", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 48 24\"><rect width=\"48\" height=\"24\"/></svg>");
    for (const char* p : {"mm", "vb"}) {
        auto s = assets.LoadSprite(p);
        ASSERT_TRUE(s->GetTexture()) << p;
        EXPECT_EQ(s->GetTexture()->Width(), static_cast<int>(std::lround(s->Size().x))) << p;
        EXPECT_EQ(s->GetTexture()->Height(), static_cast<int>(std::lround(s->Size().y))) << p;
    }
}

TEST_F(AssetsTest, TexturesSurviveTheirRendererSafely) {
    Sprite("a", SquareSvg("8", "8"));
    std::shared_ptr<Platform::Sprite> s;
    {
        Window window({"test", 16, 16, false, true});
        Renderer renderer(window);
        assets.AttachDevice(renderer.Device());
        s = assets.LoadSprite("a");
        ASSERT_TRUE(s->GetTexture()->Raw());
    }
    EXPECT_FALSE(assets.HasDevice());
    EXPECT_EQ(s->GetTexture()->Raw(), nullptr); // forgotten, not freed twice
    assets.AttachDevice(nullptr);
}

// Layout uses natural sizes read from the SVG text; they must agree with what the rasteriser
// produces for every sprite the game ships.
TEST(ShippedSpritesTest, NaturalSizesAgreeWithTheRasteriser) {
    Assets assets(fs::path(VAULTRY_SOURCE_DIR) / "assets");
    auto paths = assets.ListSprites();
    if (paths.empty()) GTEST_SKIP() << "no sprites shipped yet";
    Window window({"test", 16, 16, false, true});
    Renderer renderer(window);
    assets.AttachDevice(renderer.Device());
    const float scale = 0.125f; // small: this checks sizes, not pictures
    assets.SetRasterScale(scale);
    assets.Preload(paths);
    for (const auto& p : paths) {
        auto s = assets.LoadSprite(p);
        ASSERT_TRUE(s->GetTexture()) << p;
        // Asked for the rounded size; SDL_image's float ceil can add one pixel.
        EXPECT_NEAR(s->GetTexture()->Width(), std::lround(s->Size().x * scale), 1) << p;
        EXPECT_NEAR(s->GetTexture()->Height(), std::lround(s->Size().y * scale), 1) << p;
    }
}

TEST_F(AssetsTest, AFailedRasterisationIsReportedOnceNotEveryFrame) {
    Window window({"test", 16, 16, false, true});
    Renderer renderer(window);
    assets.AttachDevice(renderer.Device());
    Sprite("gone", SquareSvg("10", "10"));
    auto s = assets.LoadSprite("gone");
    fs::remove(dir / "sprites/gone.svg");
    assets.SetRasterScale(2.0f); // needs a new texture, but the file has vanished
    EXPECT_THROW(assets.EnsureTexture(*s), std::runtime_error);
    EXPECT_NO_THROW(assets.EnsureTexture(*s));
    EXPECT_EQ(s->GetTexture()->Width(), 10) << "the old texture is kept";
    Sprite("gone", SquareSvg("10", "10"));
    assets.Preload({"gone"}); // loading retries
    EXPECT_EQ(s->GetTexture()->Width(), 20);
}

TEST_F(AssetsTest, PreloadingOnWorkersMakesTexturesOnlyAtFinishAndCanBeDropped) {
    Window window({"test", 64, 64, false, true});
    Renderer renderer(window);
    assets.AttachDevice(renderer.Device());
    for (int i = 0; i < 6; ++i) Sprite("p" + std::to_string(i), SquareSvg("40", "20"));
    // A PNG whose header gives a size but whose picture data is garbage: it fails only when decoded.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x08\0\0\0\x08\x08\x06\0\0\0\0\0\0\0", 33) +
                            "garbage, not a picture";
    Write(dir / "sprites/broken.png", png);

    auto task = assets.PreloadAsync({"p0", "p1", "p2", "p0"});
    EXPECT_THROW(assets.PreloadAsync({"p3", "missing"}), AssetNotFound) << "missing files fail at once";
    task->Finish();
    EXPECT_TRUE(task->Ready());
    for (const char* p : {"p0", "p1", "p2"}) {
        auto s = assets.LoadSprite(p);
        ASSERT_TRUE(s->GetTexture()) << p;
        EXPECT_EQ(s->GetTexture()->Width(), 40) << p;
    }
    task->Finish(); // a second Finish does nothing

    // Dropped before Finish: the workers stop, nothing is textured, the sprites still load later.
    auto dropped = assets.PreloadAsync({"p4", "p5"});
    dropped.reset();
    auto p4 = assets.LoadSprite("p4");
    EXPECT_TRUE(p4->GetTexture()) << "made when first used";

    auto bad = assets.PreloadAsync({"broken"});
    TestHelpers::LogCapture log;
    EXPECT_THROW(bad->Finish(), std::runtime_error);
}

// Pictures decoded ahead, before there is a device (while a window opens), are what the next
// Preload at their scale uses; at another scale they are of no use, and what is missing is left
// to that Preload to report.
TEST_F(AssetsTest, PicturesDecodedAheadServeThePreloadAtTheirScaleOnly) {
    auto filled = [](const char* colour) {
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)") +
               R"(<rect x="0" y="0" width="40" height="20" fill=")" + colour + R"("/></svg>)";
    };
    Sprite("first", filled("#ff0000"));
    Sprite("other", SquareSvg("40", "20"));
    assets.SetRasterCache(dir / "cache");
    assets.DecodeAhead({"first", "missing", "../outside"}, 1.0f);
    auto cached = [&] { // the picture in the raster cache: the worker has read the file
        std::error_code ec;
        for (auto it = fs::directory_iterator(dir / "cache", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->path().string().find(".tmp") == std::string::npos && it->is_regular_file(ec) &&
                it->file_size(ec) >= 40 * 20 * 4)
                return true;
        return false;
    };
    ASSERT_TRUE(TestHelpers::Eventually(cached)) << "nothing was rasterised ahead";
    // The file changes after it was decoded: a Preload that decoded it again would show blue.
    Sprite("first", filled("#0000ff"));

    Window window({"test", 64, 64, false, true});
    Renderer renderer(window);
    assets.AttachDevice(renderer.Device());
    assets.SetRasterScale(1.0f);
    assets.Preload({"first"});
    auto first = assets.LoadSprite("first");
    ASSERT_TRUE(first->GetTexture());
    EXPECT_EQ(first->GetTexture()->Width(), 40);
    ASSERT_TRUE(first->SolidColor());
    EXPECT_EQ(first->SolidColor()->r, 1.0f) << "decoded again instead of taken from ahead";
    EXPECT_THROW(assets.Preload({"missing"}), AssetNotFound) << "a picture missing ahead is reported by the Preload";

    // Decoded ahead at half size, preloaded at full size: made again at the Preload's own scale.
    assets.DecodeAhead({"other"}, 0.5f);
    assets.Preload({"other"});
    EXPECT_EQ(assets.LoadSprite("other")->GetTexture()->Width(), 40);

    // Let go of while its workers run: nothing is left behind.
    Assets gone{dir.Path()};
    gone.DecodeAhead({"first", "other"}, 2.0f);
}

// A start rasterises ahead only what the raster cache lacks at that scale: a picture changed since,
// or asked for at another scale, counts; missing and refused ones do not.
TEST_F(AssetsTest, WhatDecodingAheadWouldRasteriseIsWhatTheRasterCacheLacks) {
    Sprite("pic", SquareSvg("40", "20"));
    EXPECT_TRUE(assets.RasterisesAhead({"pic"}, 1.0f)) << "without a raster cache every SVG is rasterised";
    assets.SetRasterCache(dir / "cache");
    EXPECT_TRUE(assets.RasterisesAhead({"pic"}, 1.0f));
    EXPECT_FALSE(assets.RasterisesAhead({"missing", "../outside"}, 1.0f));
    assets.DecodeAhead({"pic"}, 1.0f);
    EXPECT_TRUE(TestHelpers::Eventually([&] { return !assets.RasterisesAhead({"pic", "missing"}, 1.0f); }))
        << "the picture rasterised ahead still counts as to be rasterised";
    EXPECT_TRUE(assets.RasterisesAhead({"pic"}, 2.0f)) << "another scale is another picture";
    Sprite("pic", SquareSvg("40", "21"));
    EXPECT_TRUE(assets.RasterisesAhead({"pic"}, 1.0f)) << "a changed file counts as cached";
}

// A PNG signature and header chunk declaring w x h (the rest of the file does not matter: the size
// is refused before decoding).
static std::string PngHeader(std::uint32_t w, std::uint32_t h) {
    std::string s = "\x89PNG\r\n\x1a\n";
    s += std::string("\0\0\0\x0dIHDR", 8);
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    s += std::string("\x08\x06\0\0\0", 5);
    s += std::string(4, '\0'); // checksum
    return s;
}

TEST_F(AssetsTest, OversizedSpritesAreRefusedFromTheirHeaderBeforeDecoding) {
    struct Case {
        const char* name;
        std::string file, bytes;
    } cases[] = {
        {"overflowing svg", "sprites/huge.svg", SquareSvg("46341", "46341")},
        {"long svg", "sprites/long.svg", SquareSvg("40000", "10")},
        {"one pixel too wide", "sprites/wide.svg", SquareSvg("8193", "1")},
        {"too many bytes", "sprites/bytes.svg", SquareSvg("8000", "8000")},
        {"huge png", "sprites/huge_png.png", PngHeader(50000, 50000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(dir / c.file, c.bytes);
        std::string path = fs::path(c.file).stem().string();
        try {
            assets.LoadSprite(path);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("at most 8192 pixels a side"), std::string::npos) << e.what();
        }
    }
    // Within the limit at its natural size, past it at the window's scale: refused before rasterising.
    Window window({"test", 64, 64, false, true});
    Renderer renderer(window);
    assets.AttachDevice(renderer.Device());
    Sprite("big", SquareSvg("5000", "100"));
    assets.SetRasterScale(2.0f);
    TestHelpers::LogCapture log;
    EXPECT_THROW(assets.Preload({"big"}), std::runtime_error);
    assets.SetRasterScale(1.0f);
    EXPECT_NO_THROW(assets.Preload({"big"}));
}

namespace {
SDL_Surface* Filled(int w, int h, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}
Uint32 FirstPixel(const Texture& t) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t.Raw(), nullptr, &pixels, &pitch) != 0) return 0;
    Uint32 p = *static_cast<const Uint32*>(pixels);
    SDL_UnlockTexture(t.Raw());
    return p;
}
} // namespace

// A software renderer over a small surface, and its device with streaming textures.
class TextureRecycling : public ::testing::Test {
protected:
    void SetUp() override {
        target = Filled(8, 8, 0);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_TRUE(renderer) << SDL_GetError();
        device = std::make_shared<GraphicsDevice>(renderer);
        device->SetStreamingTextures(true);
    }
    void TearDown() override {
        if (device) device->Lose();
        if (renderer) SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    std::shared_ptr<Texture> Make(int w, int h, Uint32 argb) {
        SDL_Surface* s = Filled(w, h, argb);
        auto t = device->CreateTexture(s);
        SDL_FreeSurface(s);
        return t;
    }
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::shared_ptr<GraphicsDevice> device;
};

// A large streaming texture let go of is handed out again for a picture of the same size, holding
// the new picture's pixels under a new identity; other sizes and small textures are not, the spares
// are bounded, and a lost device keeps none (its renderer frees them).
TEST_F(TextureRecycling, LargeTexturesAreReusedForTheSameSizeOnly) {
    Make(600, 600, 0).reset();
    EXPECT_EQ(device->SpareCount(), 0u) << "kept before recycling was on";
    device->SetRecycling(true);
    const Uint32 red = 0xffff0000, blue = 0xff0000ff;

    auto first = Make(600, 600, red);
    ASSERT_TRUE(first);
    SDL_Texture* raw = first->Raw();
    const auto firstId = first->Id();
    first.reset();
    EXPECT_EQ(device->SpareCount(), 1u);
    auto second = Make(600, 600, blue);
    EXPECT_EQ(second->Raw(), raw) << "not reused";
    EXPECT_NE(second->Id(), firstId) << "a reused texture must not pass for the picture it held";
    EXPECT_EQ(FirstPixel(*second), blue);
    EXPECT_EQ(device->SpareCount(), 0u);

    second.reset();
    auto otherSize = Make(600, 601, red);
    EXPECT_NE(otherSize->Raw(), raw);
    EXPECT_EQ(device->SpareCount(), 1u) << "the spare of another size was taken";
    EXPECT_EQ(FirstPixel(*otherSize), red);
    Make(64, 64, red).reset();
    EXPECT_EQ(device->SpareCount(), 1u) << "a small texture was kept";

    {
        std::vector<std::shared_ptr<Texture>> many;
        for (int i = 0; i < 4; ++i) many.push_back(Make(600, 600, red));
    }
    EXPECT_EQ(device->SpareCount(), GraphicsDevice::kSpares);

    device->Lose();
    EXPECT_EQ(device->SpareCount(), 0u);
    otherSize.reset(); // forgotten with the lost device, not given back
    EXPECT_EQ(device->SpareCount(), 0u);
}

// A spare made ahead serves the first picture of its size; one is made per size, within the bound,
// and only where textures are streaming ones.
TEST_F(TextureRecycling, ASpareMadeAheadServesTheFirstPictureOfItsSize) {
    device->SetRecycling(true);
    device->SetStreamingTextures(false);
    device->Reserve(600, 600);
    EXPECT_EQ(device->SpareCount(), 0u) << "made for static textures";
    device->SetStreamingTextures(true);
    device->Reserve(600, 600);
    device->Reserve(600, 600);
    device->Reserve(64, 64);
    EXPECT_EQ(device->SpareCount(), 1u);
    auto t = Make(600, 600, 0xff00ff00);
    EXPECT_EQ(device->SpareCount(), 0u) << "the spare was not used";
    EXPECT_EQ(FirstPixel(*t), 0xff00ff00u);
    for (int i = 0; i < 4; ++i) device->Reserve(600 + i, 600);
    EXPECT_EQ(device->SpareCount(), GraphicsDevice::kSpares);
}

// Decoded pictures handed over are freed: small ones at once, large ones on the releaser's thread
// (seen through the reference each holds for the test), and what is queued when it goes.
TEST(SurfaceReleaser, FreesSmallAtOnceLargeOnItsThreadAndTheRestWhenDestroyed) {
    SDL_Surface* small = Filled(16, 16, 0);
    SDL_Surface* large = Filled(1024, 1024, 0);
    SDL_Surface* late = Filled(1024, 1024, 0);
    for (SDL_Surface* s : {small, large, late}) ++s->refcount; // the test's own reference
    {
        SurfaceReleaser releaser;
        releaser.Release(nullptr);
        releaser.Release(small);
        EXPECT_EQ(small->refcount, 1);
        releaser.Release(large);
        releaser.Drain();
        EXPECT_EQ(large->refcount, 1);
        releaser.Release(late);
    }
    EXPECT_EQ(late->refcount, 1);
    for (SDL_Surface* s : {small, large, late}) SDL_FreeSurface(s);
}
