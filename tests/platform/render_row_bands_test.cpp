/*
 * Splits row counts from 0 to 1920 among one to four threads and counts how often each row is
 * handed out, so a gap or overlap between bands shows.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <vector>
#include "platform/render/RowBands.h"

using namespace Platform;

TEST(RowBandsTest, EveryRowIsDrawnOnceInWholeBandsHoweverManyThreads) {
    for (int threads : {1, 2, 3, 4}) {
        RowBands bands(threads);
        EXPECT_EQ(bands.Threads(), threads);
        for (int round = 0; round < 20; ++round)
            for (int rows : {0, 1, 31, 32, 64, 97, 1920}) {
                // Atomic because bands may run at once; Run must finish them all before returning,
                // since these locals are read right after it.
                std::vector<std::atomic<int>> drawn(static_cast<size_t>(rows));
                std::atomic<int> calls{0};
                bands.Run(rows, [&](int first, int end) {
                    ++calls;
                    EXPECT_LE(0, first);
                    EXPECT_LE(first, end);
                    EXPECT_LE(end, rows);
                    if (rows >= RowBands::kMinRows) {
                        EXPECT_GE(end - first, RowBands::kMinRows / 2);
                    }
                    for (int y = first; y < end; ++y) ++drawn[static_cast<size_t>(y)];
                });
                for (int y = 0; y < rows; ++y)
                    ASSERT_EQ(drawn[static_cast<size_t>(y)], 1) << rows << " rows, " << threads << " threads, row " << y;
                // The division rounds down, so under twice kMinRows one call is the limit; zero
                // rows may still make one, empty.
                EXPECT_LE(calls, std::max(1, std::min(threads, rows / RowBands::kMinRows)));
            }
    }
}
