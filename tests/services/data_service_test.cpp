/*
 * Checks two key-value data services against the same kind of calls. MockDataService is tested
 * from both sides: values written through it are inspected in the in-memory prefs underneath, and
 * entries planted in the prefs are read back through it, which pins the stored format as well as
 * the round trip. Records travel as JSON text under a single key. AndroidDataService has no store
 * to inspect, so its one test writes values and shows that none of them come back.
 */
#include <gtest/gtest.h>
#include <cstdint>
#include <limits>
#include <memory>
#include "platform/prefs/Prefs.h"
#include "services/data/AndroidDataService.h"
#include "services/data/GameData.h"
#include "services/data/MockDataService.h"

using Kestrel::Cloud::GameData;
using Kestrel::Cloud::SaveGame;
using Kestrel::Cloud::Transaction;
using Kestrel::Cloud::TransactionCurrency;
using Kestrel::Cloud::DataService::AndroidDataService;
using Kestrel::Cloud::DataService::MockDataService;

namespace {

// prefs comes before data because data is constructed from it. Both point at the same store, so a
// write on one side is visible on the other.
struct MockDataServiceTest : ::testing::Test {
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    MockDataService data{prefs};
};

// Holds values that a careless round trip would lose: a timestamp too large for 32 bits, a
// negative one, non-ASCII text with embedded quotes, JSON inside a string, and a save slot with
// empty texts. The volumes and the language differ from the defaults, so a dropped member breaks
// equality.
GameData SampleDocument() {
    GameData d;
    d.Version = 1;
    d.Coins = 250;
    d.Transactions = {{1700000000123LL, TransactionCurrency::Money, "com.coins.400", 99, 400},
                      {-1, TransactionCurrency::Gift, "тест \"quoted\"", 0, 1}};
    d.Saves = {{"slot-1", "{\"level\":3}"}, {"", ""}};
    d.MusicVolume = 0.3f;
    d.SoundVolume = 0.0f;
    d.Language = "ru";
    return d;
}

} // namespace

// How a stored entry reads back as a long: the default only for a missing key, 0 for anything unparsable.
TEST_F(MockDataServiceTest, LongsAreDecimalTextAndUnparsableTextReadsAsZero) {
    struct Case {
        const char* name;
        void (*write)(Platform::MemoryPrefs&);
        std::int64_t withDefault7;
        std::int64_t withoutDefault;
    };
    // The default 7 separates a missing key from a bad value: missing reads as 7, while abc reads
    // as 0. The overflow text is one above the largest 64-bit value and gives 0, not the clamped
    // maximum. An entry stored as the int 5 also gives 0, since the key exists but holds no
    // decimal text.
    const Case cases[] = {
        {"missing", [](Platform::MemoryPrefs&) {}, 7, 0},
        {"letters", [](Platform::MemoryPrefs& p) { p.SetString("k", "abc"); }, 0, 0},
        {"empty text", [](Platform::MemoryPrefs& p) { p.SetString("k", ""); }, 0, 0},
        {"trailing junk", [](Platform::MemoryPrefs& p) { p.SetString("k", "12x"); }, 0, 0},
        {"surrounding space", [](Platform::MemoryPrefs& p) { p.SetString("k", " 12"); }, 0, 0},
        {"overflow", [](Platform::MemoryPrefs& p) { p.SetString("k", "9223372036854775808"); }, 0, 0},
        {"double sign", [](Platform::MemoryPrefs& p) { p.SetString("k", "+-5"); }, 0, 0},
        {"explicit plus", [](Platform::MemoryPrefs& p) { p.SetString("k", "+12"); }, 12, 12},
        {"int entry", [](Platform::MemoryPrefs& p) { p.SetInt("k", 5); }, 0, 0},
        {"max", [](Platform::MemoryPrefs& p) { p.SetString("k", "9223372036854775807"); },
         std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) {
        // Wiping the store keeps an entry of the previous row, or its type, from reaching this
        // one.
        prefs->DeleteAll();
        c.write(*prefs);
        EXPECT_EQ(data.GetLong("k", 7), c.withDefault7) << c.name;
        EXPECT_EQ(data.GetLong("k"), c.withoutDefault) << c.name;
    }
}

TEST_F(MockDataServiceTest, SetLongWritesDecimalTextThatReadsBack) {
    // Both ends of the 64-bit range are included, so a detour through a narrower integer or a
    // floating-point number would change a value and fail.
    for (std::int64_t v : {std::int64_t{-5}, std::int64_t{0}, std::int64_t{1700000000123LL},
                           std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()}) {
        data.SetLong("k", v);
        EXPECT_EQ(prefs->GetString("k"), std::to_string(v));
        EXPECT_EQ(data.GetLong("k", 7), v);
    }
}

TEST_F(MockDataServiceTest, BoolsAreIntsAndOnlyOneIsTrue) {
    data.SetBool("a", true);
    data.SetBool("b", false);
    // The fallback -1 is neither 0 nor 1, so a missing entry can't pass for a stored bool.
    EXPECT_EQ(prefs->GetInt("a", -1), 1);
    EXPECT_EQ(prefs->GetInt("b", -1), 0);
    EXPECT_TRUE(data.GetBool("a"));
    EXPECT_FALSE(data.GetBool("b", true));

    struct Case { int stored; bool expected; };
    // Reading with the default true makes a false result meaningful: it must come from the stored
    // number. 2 and -1 both read as false, so the test is equality with 1, not being non-zero.
    for (auto c : {Case{1, true}, Case{2, false}, Case{-1, false}, Case{0, false}}) {
        prefs->SetInt("k", c.stored);
        EXPECT_EQ(data.GetBool("k", true), c.expected) << c.stored;
    }
    EXPECT_TRUE(data.GetBool("missing", true));
    EXPECT_FALSE(data.GetBool("missing"));
    prefs->SetString("text", "1");
    EXPECT_TRUE(data.GetBool("text", true)) << "a non-int entry reads as the default";
}

TEST_F(MockDataServiceTest, PlainValuesMapOntoTheStoreWithItsDefaults) {
    EXPECT_EQ(data.GetString("s"), "");
    EXPECT_EQ(data.GetString("s", "d"), "d");
    EXPECT_EQ(data.GetInt("i"), 0);
    EXPECT_EQ(data.GetInt("i", 4), 4);
    EXPECT_EQ(data.GetFloat("f"), 0.0f);
    EXPECT_EQ(data.GetFloat("f", 2.5f), 2.5f);

    data.SetString("s", "text");
    data.SetInt("i", -9);
    data.SetFloat("f", 0.25f);
    EXPECT_EQ(prefs->GetString("s"), "text");
    EXPECT_EQ(prefs->GetInt("i"), -9);
    EXPECT_EQ(prefs->GetFloat("f"), 0.25f);
    EXPECT_EQ(data.GetString("s", "d"), "text");
    EXPECT_EQ(data.GetInt("i", 4), -9);
    EXPECT_EQ(data.GetFloat("f", 2.5f), 0.25f);
}

TEST_F(MockDataServiceTest, RecordsAreJsonTextThatReadsBackEqual) {
    const GameData doc = SampleDocument();
    data.SetObject("GameData", doc);
    const std::string text = prefs->GetString("GameData");
    // Calling rfind with position 0 and comparing the result with 0 is a starts-with check. It
    // pins the order of the members and shows that the currency is written as a number, here 1 for
    // Money.
    EXPECT_EQ(text.rfind("{\"Version\":1,\"Coins\":250,\"Transactions\":[{\"Timestamp\":1700000000123,\"Currency\":1,", 0),
              0u)
        << text;
    EXPECT_NE(text.find("\"MusicVolume\":0.3"), std::string::npos) << text;
    auto back = data.GetObject<GameData>("GameData");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, doc);
    EXPECT_EQ(*data.GetObject<GameData>("GameData", GameData{}), doc);

    // A default-constructed document is still stored as text, so it reads back as a value and
    // isn't mistaken for a missing record.
    GameData empty;
    data.SetObject("Empty", empty);
    EXPECT_EQ(*data.GetObject<GameData>("Empty"), empty);
}

TEST_F(MockDataServiceTest, MissingOrEmptyRecordGivesTheDefault) {
    GameData fallback;
    fallback.Coins = 42;
    EXPECT_FALSE(data.GetObject<GameData>("GameData").has_value());
    EXPECT_EQ(data.GetObject<GameData>("GameData", fallback)->Coins, 42);
    // Empty text counts as no record and yields the default, whereas other text that can't be
    // parsed throws.
    prefs->SetString("GameData", "");
    EXPECT_FALSE(data.GetObject<GameData>("GameData").has_value());
    EXPECT_EQ(data.GetObject<GameData>("GameData", fallback)->Coins, 42);
}

TEST_F(MockDataServiceTest, RecordTextThatDoesNotFitTheTypeThrows) {
    // The list runs from broken syntax, through valid JSON whose root is no object, to members of
    // the wrong kind. A currency must be a known number: 7 is refused, and so is the name Coins.
    const char* bad[] = {
        "not json",
        "{\"Coins\":",
        "5",
        "[]",
        "{\"Coins\":\"many\"}",
        "{\"Transactions\":{}}",
        "{\"Transactions\":[{\"Currency\":7}]}",
        "{\"Transactions\":[{\"Currency\":\"Coins\"}]}",
        "{\"Saves\":[3]}",
    };
    for (const char* text : bad) {
        prefs->SetString("GameData", text);
        EXPECT_THROW(data.GetObject<GameData>("GameData"), nlohmann::json::exception) << text;
        // Passing a default doesn't soften the failure; it applies only when there is no text to
        // read.
        EXPECT_THROW(data.GetObject<GameData>("GameData", GameData{}), nlohmann::json::exception) << text;
    }
}

TEST_F(MockDataServiceTest, RecordMembersThatAreAbsentKeepTheirDefaults) {
    // Members can be left out at both levels. The document lacks its version, volumes and
    // language, and the one transaction names only its item, so its timestamp, currency and
    // amounts come from the defaults.
    prefs->SetString("GameData", "{\"Coins\":12,\"Transactions\":[{\"Item\":\"x\"}]}");
    auto d = data.GetObject<GameData>("GameData");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->Coins, 12);
    EXPECT_EQ(d->Version, 0);
    EXPECT_EQ(d->MusicVolume, 1.0f);
    EXPECT_EQ(d->SoundVolume, 1.0f);
    EXPECT_EQ(d->Language, "en");
    ASSERT_EQ(d->Transactions.size(), 1u);
    EXPECT_EQ(d->Transactions[0], (Transaction{0, TransactionCurrency::Coins, "x", 0, 0}));
}

TEST_F(MockDataServiceTest, HasDeleteSaveAndClearActOnTheSharedStore) {
    prefs->SetInt("maxOpenedLevel", 12); // written by another part of the game
    data.SetLong("kestrel.Rewards.Timestamp", 100);
    EXPECT_TRUE(data.Has("kestrel.Rewards.Timestamp"));
    EXPECT_FALSE(data.Has("other"));

    data.Save();
    EXPECT_EQ(prefs->Flushes(), 1);

    // Delete removes just the named key, so the entry written directly to the prefs survives it.
    data.Delete("kestrel.Rewards.Timestamp");
    EXPECT_FALSE(data.Has("kestrel.Rewards.Timestamp"));
    EXPECT_TRUE(prefs->HasKey("maxOpenedLevel"));

    data.SetBool("b", true);
    // Clear empties the whole shared store, including maxOpenedLevel, which this service never
    // wrote. Callers must not treat it as clearing their own keys only.
    data.Clear();
    EXPECT_FALSE(prefs->HasKey("maxOpenedLevel"));
    EXPECT_FALSE(data.Has("b"));
}

// Writes are accepted and dropped, and reads give the type's zero value even when a default is
// passed: after SetInt with 3, GetInt with default 5 returns 0. This differs from MockDataService,
// which returns the caller's default for a missing key.
TEST(AndroidDataServiceTest, KeepsNothingAndIgnoresDefaults) {
    AndroidDataService data;
    data.SetString("s", "x");
    data.SetInt("i", 3);
    data.SetLong("l", 3);
    data.SetFloat("f", 3.0f);
    data.SetBool("b", true);
    data.SetObject("o", SampleDocument());
    data.Save();

    EXPECT_EQ(data.GetString("s"), "");
    EXPECT_EQ(data.GetString("s", "default"), "");
    EXPECT_EQ(data.GetInt("i", 5), 0);
    EXPECT_EQ(data.GetLong("l", 5), 0);
    EXPECT_EQ(data.GetFloat("f", 5.0f), 0.0f);
    EXPECT_FALSE(data.GetBool("b", true));
    EXPECT_FALSE(data.GetObject<GameData>("o").has_value());
    EXPECT_FALSE(data.GetObject<GameData>("o", SampleDocument()).has_value());
    EXPECT_FALSE(data.Has("s"));
}
