#pragma once
// The shipped levels' rooms on the game's room bench (app/RoomBench.h), one level at a time.
#include <gtest/gtest.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include "app/RoomBench.h"

namespace LevelsTest {

inline std::string AssetDir() { return VAULTRY_SOURCE_DIR "/assets"; }
inline std::string RoomFile(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "rooms/%02d", level);
    return name;
}

// assets/rooms/NN.json of the 1-based level number; level 30 is the last.
class RoomBench : public Vaultry::App::RoomBench {
public:
    explicit RoomBench(int level)
        : Vaultry::App::RoomBench({AssetDir(), RoomFile(level), level, level == 30,
                                   (std::filesystem::path(::testing::TempDir()) / "vaultry-levels").string()}) {}
};

} // namespace LevelsTest
