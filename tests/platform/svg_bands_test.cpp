// Large pictures rasterised in bands on several threads come out as the whole rasterisation does.
#include <gtest/gtest.h>
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include "platform/assets/SvgBands.h"

using namespace Platform;

namespace {

std::string ReadAsset(const std::string& path) {
    std::ifstream in(std::string(VAULTRY_SOURCE_DIR) + "/assets/sprites/" + path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

SDL_Surface* Whole(const std::string& doc, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) return nullptr;
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return c;
}

// How far two pictures of one size are apart, in 8x8 blocks: the rasteriser walks a long edge from
// where it enters the picture, so a band's edges may sit a fraction of a pixel from the whole's,
// which moves single pixels a lot and a block's average very little. A band missing, misplaced or
// of another scale moves whole blocks.
struct Difference {
    double worstBlock = 0; // the largest average difference of one channel over a block
    double mean = 0;       // the average over the picture
};

Difference Compare(const SDL_Surface* a, const SDL_Surface* b) {
    Difference d;
    double total = 0;
    for (int by = 0; by < a->h; by += 8)
        for (int bx = 0; bx < a->w; bx += 8) {
            double sum = 0;
            int n = 0;
            for (int y = by; y < std::min(a->h, by + 8); ++y)
                for (int x = bx; x < std::min(a->w, bx + 8); ++x)
                    for (int c = 0; c < 4; ++c, ++n)
                        sum += std::abs(static_cast<const Uint8*>(a->pixels)[static_cast<size_t>(y) * a->pitch + x * 4 + c] -
                                        static_cast<const Uint8*>(b->pixels)[static_cast<size_t>(y) * b->pitch + x * 4 + c]);
            d.worstBlock = std::max(d.worstBlock, sum / n);
            total += sum;
        }
    d.mean = total / (4.0 * a->w * a->h);
    return d;
}

// Shapes across every band seam, with a viewBox moved and scaled against the root size: stripes
// whose edges fall between pixel rows, a gradient, small circles. Their edges are short or level,
// so both rasterisations place them alike and any band put a fraction of a row off shows.
const char* kCrossing = R"svg(<?xml version="1.0"?>
<!-- a comment before the root -->
<svg xmlns="http://www.w3.org/2000/svg" width="720px" height="1280" viewBox="100 40 360 640">
<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="100" y1="40" x2="460" y2="680">
<stop offset="0" stop-color="#204060"/><stop offset="1" stop-color="#e0a040"/></linearGradient></defs>
<rect x="100" y="40" width="360" height="640" fill="url(#g)"/>
<rect x="100" y="40.0" width="360" height="18.6" fill="#0000ff"/><rect x="100" y="77.3" width="360" height="18.6" fill="#3561e0"/><rect x="100" y="114.6" width="360" height="18.6" fill="#6ac2c1"/><rect x="100" y="151.9" width="360" height="18.6" fill="#9f23a2"/><rect x="100" y="189.2" width="360" height="18.6" fill="#d48483"/><rect x="100" y="226.5" width="360" height="18.6" fill="#09e564"/><rect x="100" y="263.8" width="360" height="18.6" fill="#3e4645"/><rect x="100" y="301.1" width="360" height="18.6" fill="#73a726"/><rect x="100" y="338.4" width="360" height="18.6" fill="#a80807"/><rect x="100" y="375.7" width="360" height="18.6" fill="#dd69e8"/><rect x="100" y="413.0" width="360" height="18.6" fill="#12cac9"/><rect x="100" y="450.3" width="360" height="18.6" fill="#472baa"/><rect x="100" y="487.6" width="360" height="18.6" fill="#7c8c8b"/><rect x="100" y="524.9" width="360" height="18.6" fill="#b1ed6c"/><rect x="100" y="562.2" width="360" height="18.6" fill="#e64e4d"/><rect x="100" y="599.5" width="360" height="18.6" fill="#1baf2e"/><rect x="100" y="636.8" width="360" height="18.6" fill="#50100f"/>
<circle cx="120" cy="50.0" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="191" cy="79.7" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="262" cy="109.4" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="333" cy="139.1" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="404" cy="168.8" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="155" cy="198.5" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="226" cy="228.2" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="297" cy="257.9" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="368" cy="287.6" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="439" cy="317.3" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="190" cy="347.0" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="261" cy="376.7" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="332" cy="406.4" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="403" cy="436.1" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="154" cy="465.8" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="225" cy="495.5" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="296" cy="525.2" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="367" cy="554.9" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="438" cy="584.6" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="189" cy="614.3" r="9.5" fill="#f0e0c0" opacity="0.8"/><circle cx="260" cy="644.0" r="9.5" fill="#f0e0c0" opacity="0.8"/>
</svg>)svg";

} // namespace

TEST(SvgBands, ComeOutAsTheWholePictureDoes) {
    struct Case {
        const char* what;
        std::string doc;
        int w, h;
        double mean, block; // the most the two may be apart (see Difference)
    };
    // The menu's background has long diagonal strokes (the drift above); the crossing shapes none.
    const Case cases[] = {
        {"the menu's background", ReadAsset("UI/menu_background.svg"), 540, 960, 0.12, 8},
        {"the menu's background, full size", ReadAsset("UI/menu_background.svg"), 1080, 1920, 0.12, 8},
        {"shapes across the seams", kCrossing, 540, 960, 0.05, 2},
        {"an odd size, a scale other than the root's", kCrossing, 601, 1069, 0.05, 2},
    };
    for (const auto& c : cases) {
        SDL_Surface* whole = Whole(c.doc, c.w, c.h);
        ASSERT_TRUE(whole) << c.what << ": " << IMG_GetError();
        for (int bands : {2, 3, 4}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(bands) + " bands");
            SDL_Surface* banded = RasterizeSvgInBands(c.doc, c.w, c.h, bands);
            ASSERT_TRUE(banded);
            EXPECT_EQ(banded->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
            if (banded->w == whole->w && banded->h == whole->h) {
                Difference d = Compare(banded, whole);
                EXPECT_LE(d.mean, c.mean);
                EXPECT_LE(d.worstBlock, c.block);
            } else {
                ADD_FAILURE() << "banded " << banded->w << "x" << banded->h << ", whole " << whole->w << "x" << whole->h;
            }
            SDL_FreeSurface(banded);
        }
        SDL_FreeSurface(whole);
    }
}

// What the bands cannot reproduce is left to the whole rasterisation (none).
TEST(SvgBands, LeaveToTheWholeRasterisationWhatTheyCannotReproduce) {
    auto doc = [](const std::string& root) { return root + "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></svg>"; };
    const std::pair<const char*, std::string> cases[] = {
        {"an aspect-ratio rule", doc(R"(<svg width="600" height="800" viewBox="0 0 600 800" preserveAspectRatio="xMinYMin">)")},
        {"a size in millimetres", doc(R"(<svg width="160mm" height="200mm">)")},
        {"a viewBox of another shape", doc(R"(<svg width="600" height="800" viewBox="0 0 600 600">)")},
        {"no size at all", doc("<svg>")},
        {"no root", "<html><body/></html>"},
    };
    for (const auto& [what, text] : cases) {
        SDL_Surface* s = RasterizeSvgInBands(text, 600, 800, 3);
        EXPECT_EQ(s, nullptr) << what;
        if (s) SDL_FreeSurface(s);
    }
    SDL_Surface* plain = RasterizeSvgInBands(doc(R"(<svg width="600" height="800">)"), 600, 800, 3);
    ASSERT_NE(plain, nullptr) << "a root with a size and no viewBox";
    EXPECT_EQ(plain->h, 800);
    SDL_FreeSurface(plain);
    EXPECT_EQ(SvgBandsFor(256, 512), 1) << "small pictures are rasterised whole";
    EXPECT_GE(SvgBandsFor(1080, 1920), 1);
}
