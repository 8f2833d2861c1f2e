/*
 * Stores rasterised SVG pictures in a folder cache and checks what comes back. A picture is filed
 * under its source text and its size, so the tests look it up with the same key, a changed key, or
 * after its file was harmed. Several lookups go through a second RasterCache on the same folder,
 * because what a later run can use has to live in the files. The tests free the surfaces they draw
 * and the ones Find hands them.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <fstream>
#include <vector>
#include "platform/assets/Assets.h"
#include "platform/assets/RasterCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

const std::string kSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\">"
    "<rect width=\"20\" height=\"20\" fill=\"#ff8000\"/><circle cx=\"30\" cy=\"10\" r=\"8\" fill=\"#0060c0\"/></svg>";

// The caller frees the result. SDL_RWFromConstMem only points at the bytes of svg, and the sized
// SVG loader leaves rw open, hence the close here.
SDL_Surface* Rasterise(const std::string& svg, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// Compares w * 4 bytes of each row, so two surfaces with different pitches can still match. This
// holds for 4-byte pixel formats only.
bool SamePixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch, static_cast<char*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4) != 0)
            return false;
    return true;
}

} // namespace

TEST(RasterCacheTest, GivesBackExactlyWhatWasStoredForTheSameSourceAndSizeOnly) {
    TestHelpers::TempDir dir{"vaultry-raster-cache"};
    RasterCache cache(dir.Path());
    SDL_Surface* drawn = Rasterise(kSvg, 40, 20);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(cache.Find(kSvg, 40, 20), nullptr);
    cache.Store(kSvg, drawn);

    // The temporary cache is gone after this statement, so found has to stay valid without it.
    SDL_Surface* found = RasterCache(dir.Path()).Find(kSvg, 40, 20); // as a later run finds it
    ASSERT_TRUE(found);
    EXPECT_TRUE(SamePixels(drawn, found));
    SDL_FreeSurface(found);
    EXPECT_EQ(cache.Find(kSvg, 80, 40), nullptr) << "another size is another picture";
    EXPECT_EQ(cache.Find(kSvg + " ", 40, 20), nullptr) << "another source is another picture";
    SDL_FreeSurface(drawn);
}

// Rows with padding between them, and a picture whose bytes end mid-word, come back exactly.
TEST(RasterCacheTest, PaddedRowsAndOddSizesComeBackExactly) {
    TestHelpers::TempDir dir{"vaultry-raster-cache"};
    RasterCache cache(dir.Path());
    for (int side : {3, 7}) {
        // Side 3 gives rows of 24 bytes, 12 of them pixels. The pixels alone come to 36 bytes, or
        // 196 for side 7, and both leave 4 over when divided by 8.
        const int pitch = side * 4 + 12;
        std::vector<unsigned char> pixels(static_cast<size_t>(pitch) * side, 0xEE);
        // The largest value is 6 * 31 + 27 = 213, so nothing wraps, and each row starts at another
        // value, which exposes shifted rows.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side * 4; ++x) pixels[static_cast<size_t>(y) * pitch + x] = static_cast<unsigned char>(y * 31 + x);
        // The surface borrows the vector's memory, so pixels has to outlive padded.
        SDL_Surface* padded = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), side, side, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(padded);
        const std::string source = kSvg + std::to_string(side);
        cache.Store(source, padded);
        SDL_Surface* found = RasterCache(dir.Path()).Find(source, side, side);
        ASSERT_TRUE(found) << side;
        EXPECT_TRUE(SamePixels(padded, found)) << side;
        SDL_FreeSurface(found);
        SDL_FreeSurface(padded);
    }
}

TEST(RasterCacheTest, ADamagedFileIsIgnoredAndReplaced) {
    TestHelpers::TempDir dir{"vaultry-raster-cache-bad"};
    RasterCache cache(dir.Path());
    SDL_Surface* drawn = Rasterise(kSvg, 40, 20);
    ASSERT_TRUE(drawn);
    cache.Store(kSvg, drawn);
    const fs::path file = cache.FileFor(kSvg, 40, 20);
    const auto size = fs::file_size(file);

    // Lambdas without captures convert to the plain function pointer. The number passed in is the
    // length of the intact file.
    struct Damage {
        const char* what;
        void (*apply)(const fs::path&, std::uintmax_t);
    } damages[] = {
        {"truncated", [](const fs::path& f, std::uintmax_t n) { fs::resize_file(f, n - 100); }},
        {"longer", [](const fs::path& f, std::uintmax_t) { std::ofstream(f, std::ios::binary | std::ios::app) << "x"; }},
        {"a flipped pixel byte", [](const fs::path& f, std::uintmax_t n) {
             // Opening for both in and out keeps the old content, so the length stays right and
             // only a check of the content can notice the change.
             std::fstream io(f, std::ios::binary | std::ios::in | std::ios::out);
             io.seekp(static_cast<std::streamoff>(n - 7));
             io.put('\x5a');
         }},
        {"not ours", [](const fs::path& f, std::uintmax_t) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "hello"; }},
    };
    for (const auto& d : damages) {
        d.apply(file, size);
        EXPECT_EQ(cache.Find(kSvg, 40, 20), nullptr) << d.what;
        // Store has to write over the damaged file; if it stopped at a file that already exists,
        // the next Find would miss.
        cache.Store(kSvg, drawn);
        SDL_Surface* again = cache.Find(kSvg, 40, 20);
        ASSERT_TRUE(again) << d.what;
        EXPECT_TRUE(SamePixels(drawn, again)) << d.what;
        SDL_FreeSurface(again);
    }
    SDL_FreeSurface(drawn);
    // Only the picture is left: nothing written aside stays behind.
    int files = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.Path())) ++files;
    EXPECT_EQ(files, 1);
}

TEST(RasterCacheTest, AssetsFillTheCacheAndAnOversizedCacheIsEmptiedAtStart) {
    TestHelpers::TempDir dir{"vaultry-raster-assets"};
    fs::create_directories(dir / "assets/sprites");
    std::ofstream(dir / "assets/sprites/pic.svg", std::ios::binary) << kSvg;
    const fs::path cacheDir = dir / "cache";
    Window window({"test", 64, 64, false, true});
    Renderer renderer(window);
    {
        // The scope ends assets before the folder is examined, while the renderer it draws its
        // device from lives on.
        Assets assets(dir / "assets");
        assets.AttachDevice(renderer.Device());
        assets.SetRasterCache(cacheDir);
        // At half scale the 40 x 20 picture is drawn at 20 x 10, the size asked for below.
        assets.SetRasterScale(0.5f);
        ASSERT_TRUE(assets.LoadSprite("pic")->GetTexture());
    }
    EXPECT_TRUE(fs::exists(RasterCache(cacheDir).FileFor(kSvg, 20, 10)));

    RasterCache small(cacheDir, 10); // holds more than 10 bytes: emptied
    EXPECT_TRUE(fs::is_empty(cacheDir));
}

TEST(RasterCacheTest, PicturesLeftHalfWrittenByAKilledRunAreRemovedAtStart) {
    TestHelpers::TempDir dir{"vaultry-raster-cache-stale"};
    SDL_Surface* drawn = Rasterise(kSvg, 40, 20);
    ASSERT_TRUE(drawn);
    RasterCache(dir.Path()).Store(kSvg, drawn);
    const fs::path kept = RasterCache(dir.Path()).FileFor(kSvg, 40, 20);
    // The earlier caches were built before this file exists, so its removal is the work of the
    // constructor below.
    const fs::path stale = kept.string() + ".tmp7-12345";
    std::ofstream(stale, std::ios::binary) << "half a picture";
    RasterCache cache(dir.Path());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(kept));
    SDL_Surface* found = cache.Find(kSvg, 40, 20);
    EXPECT_TRUE(found);
    SDL_FreeSurface(found);
    SDL_FreeSurface(drawn);
}
