#include <gtest/gtest.h>
#include "rooms/screen/Cell.h"

namespace {

using Vaultry::Ui::Cell;

struct FitCase {
    float width, height;
    Cell::IconRect expected;
};

TEST(CellIconFitTest, FitsIntoTheBoxByAspectAndCentres) {
    for (FitCase c : {
             FitCase{240, 120, {-60, -30, 120, 60}},  // wide: width to 120, height 120 / 2
             FitCase{60, 200, {-18, -60, 36, 120}},   // tall: height to 120, width 0.3 x 120
             FitCase{100, 120, {-50, -60, 100, 120}}, // fits: left as it is
             FitCase{120, 120, {-60, -60, 120, 120}},
             FitCase{37, 41, {-18, -20, 37, 41}},     // odd sizes: halves truncated toward zero
             FitCase{121, 90, {-60, -44, 120, 89}},   // 120 / (121 / 90) = 89.25
             FitCase{300, 200, {-60, -40, 120, 80}},  // tall and wide: both steps apply
             FitCase{500, 500, {-60, -60, 120, 120}},
         }) {
        EXPECT_EQ(Cell::FitIcon(c.width, c.height, c.width / c.height), c.expected) << c.width << " x " << c.height;
    }
}

TEST(CellIconFitTest, UsesTheRecordedAspectNotTheCurrentSize) {
    // A rectangle already squeezed keeps the sprite's ratio.
    EXPECT_EQ(Cell::FitIcon(240, 240, 2.0f), (Cell::IconRect{-60, -30, 120, 60}));
    // No ratio recorded: the size is kept as it is.
    EXPECT_EQ(Cell::FitIcon(240, 240, 0.0f), (Cell::IconRect{-120, -120, 240, 240}));
}

} // namespace
