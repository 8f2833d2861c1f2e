// The asset check refuses broken room effects in shipped rooms with the file, object and field.
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "app/Game.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;

namespace {
// Damages a copy of the shipped assets in three ways and expects the asset check to report all
// three problems in a single run. Read and Replace edit the room files as plain text in binary
// mode, so the rest of each file stays byte for byte the same.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
void Replace(const fs::path& p, const std::string& from, const std::string& to) {
    std::string s = Read(p);
    auto at = s.find(from);
    // Stops when the text is not in the room file, since an edit that changed nothing would leave
    // nothing to report.
    ASSERT_NE(at, std::string::npos) << p << " has no " << from;
    s.replace(at, from.size(), to);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it.
    std::ofstream(p, std::ios::binary) << s;
}
} // namespace

TEST(EffectAssets, CheckAssetsNamesTheLampWithoutDarknessAndTheScareWithoutItsSound) {
    auto copy = fs::path(::testing::TempDir()) / "vaultry-effect-assets";
    fs::remove_all(copy);
    fs::copy(VAULTRY_SOURCE_DIR "/assets", copy, fs::copy_options::recursive);
    Replace(copy / "rooms/23.json", R"("_darkness": "Lamp/Darkness",)", "");
    Replace(copy / "rooms/25.json", R"("_scream": "scream")", R"("_scream": "shriek")");
    // Zero is the boundary case: the field is present and numeric, yet the rule asks for more than
    // 0.
    Replace(copy / "rooms/18.json", R"("_duration": 0.8)", R"("_duration": 0)");

    Options o;
    o.assetDir = copy.string();
    o.dataDir = (copy / "data").string();
    o.headless = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(CheckAssets(o), 2);
    std::string err = testing::internal::GetCapturedStderr();
    for (const char* expected :
         {"rooms/23.json: object 'Lamp', field 'HandheldLamp._darkness': is required",
          "rooms/25.json: object 'Ghost', field 'Screamer._scream': sound 'shriek': Sound 'shriek' not found",
          "rooms/18.json: object 'Shelf', field 'QuestMove._duration': expected a number of seconds above 0, got 0"})
        EXPECT_NE(err.find(expected), std::string::npos) << expected << "\n" << err;
}
