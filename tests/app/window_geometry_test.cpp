// The window's geometry kept between runs: what is brought back, and what no display can show any
// more and is therefore ignored.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include "app/WindowGeometry.h"
#include "tests/platform/helpers/TempDir.h"

namespace {

using Platform::Window;
using Vaultry::App::WindowGeometry;

TEST(WindowGeometry, AGeometryFitsOnlyWhereADisplayCanShowAndGrabIt) {
    // Each entry is x, y, width, height: the displays stand side by side, the first covering x 0
    // to 1919 and the second x 1920 to 3199.
    const std::vector<Window::Geometry> twoDisplays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        Window::Geometry g;
        bool fits;
    };
    // What counts is how much of the window's top edge a display shows. At x 1700 the first
    // display still shows 220 pixels of it, which is enough; at x -500 a width of 540 leaves 40
    // pixels, which is not. A top at y 1060 leaves just 20 rows of the 1080.
    const Case cases[] = {
        {"centred on the first display", {690, 60, 540, 960}, true},
        {"on the second display", {2200, 20, 540, 960}, true},
        {"across both, its top on the first", {1700, 10, 540, 960}, true},
        {"the second display unplugged since", {3300, 0, 540, 960}, false},
        {"left of every display", {-900, 100, 540, 960}, false},
        {"above every display", {100, -600, 540, 960}, false},
        {"its title bar off the bottom", {100, 1060, 540, 960}, false},
        {"only a sliver of the top edge on screen", {-500, 10, 540, 960}, false},
        {"taller than any display", {100, 0, 540, 2000}, false},
        {"too small to be a window", {100, 100, 120, 90}, false},
        {"a degenerate size", {100, 100, 0, -5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowGeometry::Fits(c.g, twoDisplays), c.fits) << c.what;
    EXPECT_FALSE(WindowGeometry::Fits({0, 0, 540, 960}, {})) << "no display at all";
}

TEST(WindowGeometry, SavedGeometryReadsBackAndDamagedFilesAreIgnored) {
    TestHelpers::TempDir dir{"vaultry-window"};
    EXPECT_EQ(WindowGeometry::Load(dir.Path()), std::nullopt) << "never saved";
    ASSERT_TRUE(WindowGeometry::Save(dir.Path(), {12, -30, 800, 1000}));
    // The negative y comes back unchanged: Load is given no displays, so judging the position is
    // left to Fits.
    EXPECT_EQ(WindowGeometry::Load(dir.Path()), (Window::Geometry{12, -30, 800, 1000}));
    // A finished save leaves no temporary file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / (std::string(WindowGeometry::FileName) + ".tmp")));

    // A single missing, fractional, quoted or oversized member discards the whole geometry; no
    // part of it is used.
    for (const char* text : {"", "not json", "[1, 2, 3, 4]", R"({"x": 1, "y": 2, "width": 800})",
                             R"({"x": 1.5, "y": 2, "width": 800, "height": 600})",
                             R"({"x": "1", "y": 2, "width": 800, "height": 600})",
                             R"({"x": 1, "y": 2, "width": 99999999999, "height": 600})"}) {
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load reads it.
        std::ofstream(dir.Path() / WindowGeometry::FileName, std::ios::trunc) << text;
        EXPECT_EQ(WindowGeometry::Load(dir.Path()), std::nullopt) << text;
    }
}

} // namespace
