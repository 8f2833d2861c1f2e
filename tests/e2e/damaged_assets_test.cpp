// The asset validator against a table of damage that breaks the game: each case must be named.
#include <gtest/gtest.h>
#include "app/Game.h"
#include "tests/platform/helpers/TempDir.h"
#include "tools/reliability/DamagedAssets.h"

using namespace Vaultry::App;
namespace fs = std::filesystem;

TEST(DamagedAssets, TheValidatorNamesEveryCase) {
    const fs::path shipped = VAULTRY_SOURCE_DIR "/assets";
    TestHelpers::TempDir scratch("vaultry-damaged-assets");
    const fs::path copy = scratch / "assets";
    // Every case is damaged afresh in the same directory, so MakeDamagedCopy must leave nothing of
    // the case before it; otherwise one message could hide another.
    for (const auto& c : Reliability::DamagedAssets()) {
        // The expectations do not stop the loop, so the trace is what ties a failure to its case.
        SCOPED_TRACE(c.name);
        Reliability::MakeDamagedCopy(shipped, copy, c);
        Options o;
        o.assetDir = copy.string();
        o.dataDir = (scratch / "data").string();
        // Capture restarts for each case, so an earlier case's message cannot satisfy this one.
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        int status = CheckAssets(o);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 2) << out << err;
        EXPECT_NE(err.find(c.message), std::string::npos) << "expected \"" << c.message << "\" in:\n" << err;
    }
}
