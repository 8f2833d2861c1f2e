// The IPrefs contract, run against every implementation.
#include <gtest/gtest.h>
#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include "platform/prefs/Prefs.h"
#include "platform/prefs/SqlitePrefs.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Platform;
using TestHelpers::TempDir;

namespace {

// One store under test: Name ends up in the test names, and Make builds the store, given a folder
// it may use.
struct Implementation {
    std::string Name;
    std::function<std::unique_ptr<IPrefs>(const std::filesystem::path&)> Make;
};

// Each test gets a new folder and a store made in it. prefs is declared after dir, so the store is
// closed before the folder object goes.
class PrefsContract : public ::testing::TestWithParam<Implementation> {
protected:
    void SetUp() override { prefs = GetParam().Make(dir.Path()); }
    TempDir dir{"vaultry-prefs"};
    std::unique_ptr<IPrefs> prefs;
};

TEST_P(PrefsContract, MissingKeysReadAsDefaults) {
    EXPECT_FALSE(prefs->HasKey("absent"));
    EXPECT_EQ(prefs->GetInt("absent"), 0);
    EXPECT_EQ(prefs->GetFloat("absent"), 0.0f);
    EXPECT_EQ(prefs->GetString("absent"), "");
    EXPECT_EQ(prefs->GetInt("absent", 7), 7);
    EXPECT_EQ(prefs->GetFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(prefs->GetString("absent", "fallback"), "fallback");
}

TEST_P(PrefsContract, WrittenValuesReadBackAtOnce) {
    // Limits and awkward values. 16777217 has no float of its own and rounds to 16777216 on both
    // sides of the comparison. The string with a zero byte needs its length given, and the one
    // with a quote must be kept as data, not run as SQL.
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    const float floats[] = {0.0f, 0.1f, -3.75f, FLT_MAX, -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 16777217.0f};
    const std::string strings[] = {"", "plain", "\xc3\xbc\xc3\xb1\xc3\xaf \xe2\x9c\x93", std::string("a\0b", 3),
                                   "x'); DROP TABLE prefs; --", std::string(10000, 'z')};
    // Runs on across the three kinds, giving keys i0 to i4, f5 to f12 and s13 to s18. The reading
    // loops must therefore go through the kinds in the same order.
    int n = 0;
    for (int v : ints) prefs->SetInt("i" + std::to_string(n++), v);
    for (float v : floats) prefs->SetFloat("f" + std::to_string(n++), v);
    for (const auto& v : strings) prefs->SetString("s" + std::to_string(n++), v);

    n = 0;
    for (int v : ints) {
        std::string key = "i" + std::to_string(n++);
        EXPECT_TRUE(prefs->HasKey(key)) << key;
        EXPECT_EQ(prefs->GetInt(key, 99), v) << key;
    }
    for (float v : floats) {
        std::string key = "f" + std::to_string(n++);
        EXPECT_EQ(prefs->GetFloat(key, 99.0f), v) << key;
    }
    for (const auto& v : strings) {
        std::string key = "s" + std::to_string(n++);
        // The default "?" tells a stored empty string from a lost one.
        EXPECT_EQ(prefs->GetString(key, "?"), v) << key;
    }
}

// Kinds are not converted, not even the string "5" to the number 5; the key still exists.
TEST_P(PrefsContract, KeyReadAsAnotherKindGivesTheDefault) {
    prefs->SetInt("int", 5);
    prefs->SetFloat("float", 5.0f);
    prefs->SetString("string", "5");
    EXPECT_EQ(prefs->GetFloat("int", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetString("int", "d"), "d");
    EXPECT_EQ(prefs->GetInt("float", -1), -1);
    EXPECT_EQ(prefs->GetString("float", "d"), "d");
    EXPECT_EQ(prefs->GetInt("string", -1), -1);
    EXPECT_EQ(prefs->GetFloat("string", -1.0f), -1.0f);
    EXPECT_TRUE(prefs->HasKey("string"));
}

TEST_P(PrefsContract, WriteReplacesTheValueAndItsKind) {
    prefs->SetInt("k", 1);
    prefs->SetInt("k", 2);
    EXPECT_EQ(prefs->GetInt("k"), 2);
    prefs->SetString("k", "text");
    EXPECT_EQ(prefs->GetString("k"), "text");
    EXPECT_EQ(prefs->GetInt("k", -1), -1);
    prefs->SetFloat("k", 0.5f);
    EXPECT_EQ(prefs->GetFloat("k"), 0.5f);
    EXPECT_EQ(prefs->GetString("k", "none"), "none");
}

TEST_P(PrefsContract, DeleteKeyAndDeleteAll) {
    prefs->SetInt("a", 1);
    prefs->SetFloat("b", 2.0f);
    prefs->SetString("c", "3");
    // Flushed so that a store with a file has to delete written rows, not just forget pending
    // ones.
    prefs->Flush();
    prefs->DeleteKey("b");
    prefs->DeleteKey("never-set");
    EXPECT_FALSE(prefs->HasKey("b"));
    EXPECT_EQ(prefs->GetFloat("b", -1.0f), -1.0f);
    EXPECT_EQ(prefs->GetInt("a"), 1);

    prefs->DeleteAll();
    EXPECT_FALSE(prefs->HasKey("a"));
    EXPECT_FALSE(prefs->HasKey("c"));
    // Written after DeleteAll, so the Flush below must not let the clearing wipe it.
    prefs->SetInt("a", 10);
    EXPECT_EQ(prefs->GetInt("a"), 10);
    prefs->Flush();
    EXPECT_EQ(prefs->GetInt("a"), 10);
}

// The last argument names the tests after Name, which googletest needs to be unique and free of
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    AllStores, PrefsContract,
    ::testing::Values(Implementation{"Memory", [](const std::filesystem::path&) -> std::unique_ptr<IPrefs> {
                                         // Keeps its values in memory and has no use for the
                                         // folder.
                                         return std::make_unique<MemoryPrefs>();
                                     }},
                      Implementation{"Sqlite", [](const std::filesystem::path& dir) -> std::unique_ptr<IPrefs> {
                                         return std::make_unique<SqlitePrefs>(dir);
                                     }}),
    [](const ::testing::TestParamInfo<Implementation>& info) { return info.param.Name; });

} // namespace
