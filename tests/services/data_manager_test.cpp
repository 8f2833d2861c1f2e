/*
 * Checks how a save document is built from live game state, stored and read back. The fixture
 * hands the code under test small fakes with public fields, so a test fixes coins, settings, time
 * and checker answers simply by assigning them. SaveGameService gathers those values and its
 * recorded transactions into a snapshot, DataManager commits that snapshot through MockDataService
 * into in-memory prefs, and Load chooses its source from the checker's flags. Test and services
 * share the same fakes through shared pointers, so a changed field shows at the next call.
 */
#include <gtest/gtest.h>
#include <memory>
#include "platform/prefs/Prefs.h"
#include "services/data/DataManager.h"
#include "services/data/MockDataService.h"
#include "services/data/SaveGameService.h"

using namespace Kestrel::Cloud;
using Kestrel::Cloud::DataService::MockDataService;

namespace {

struct FakeWallet : IWallet {
    std::int32_t coins = 0;
    std::int32_t Coins() const override { return coins; }
};

struct FakeSettings : IGameSettings {
    float music = 1.0f, sound = 1.0f;
    std::string language = "en";
    float MusicVolume() const override { return music; }
    float SoundVolume() const override { return sound; }
    std::string Language() const override { return language; }
};

// Time moves only when a test assigns now, because both Refresh overloads do nothing. The starting
// value -1 counts as invalid; 0 is the first valid time.
struct FakeTimestamp : Kestrel::Timestamps::ITimestamp {
    std::int64_t now = -1;
    std::int64_t Timestamp() const override { return now; }
    bool IsValid() const override { return now >= 0; }
    void Refresh() override {}
    void Refresh(float) override {}
};

// FirstRun is derived from saved, so the two can't contradict each other. The three flags are
// otherwise independent, and a test can set several at once to see which one takes precedence.
struct FakeChecker : ISaveGameTypeChecker {
    bool cloud = false, old = false, saved = false;
    bool HasCloudVersion() const override { return cloud; }
    bool HasOldVersion() const override { return old; }
    bool HasSavedVersion() const override { return saved; }
    bool FirstRun() const override { return !saved; }
};

// Declaration order matters here, since members are initialised from top to bottom: data needs
// prefs, saves needs wallet, clock and settings, and manager needs saves, checker and data. Moving
// a member above one it uses would pass on an unconstructed pointer.
struct SaveGameFixture : ::testing::Test {
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>();
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    std::shared_ptr<FakeTimestamp> clock = std::make_shared<FakeTimestamp>();
    std::shared_ptr<FakeChecker> checker = std::make_shared<FakeChecker>();
    std::shared_ptr<Platform::MemoryPrefs> prefs = std::make_shared<Platform::MemoryPrefs>();
    std::shared_ptr<MockDataService> data = std::make_shared<MockDataService>(prefs);
    std::shared_ptr<SaveGameService> saves = std::make_shared<SaveGameService>(wallet, clock, settings);
    DataManager manager{saves, checker, data};
};

} // namespace

TEST_F(SaveGameFixture, SnapshotTakesWalletSettingsAndTransactionsStampedWhenRecorded) {
    wallet->coins = 370;
    settings->music = 0.5f;
    settings->sound = 0.0f;
    settings->language = "de";
    clock->now = 1000;
    saves->Transaction(TransactionCurrency::Money, "com.coins.400", 99, 400);
    // Moving the clock between the two calls makes the stamps differ. If the time were taken in
    // BuildSnapshot, both entries would carry 2500 instead of 1000 and 2500.
    clock->now = 2500;
    saves->Transaction(TransactionCurrency::Gift, "gift", 0, 5);

    GameData d = saves->BuildSnapshot();
    EXPECT_EQ(d.Version, 1);
    EXPECT_EQ(d.Coins, 370);
    EXPECT_EQ(d.MusicVolume, 0.5f);
    EXPECT_EQ(d.SoundVolume, 0.0f);
    EXPECT_EQ(d.Language, "de");
    ASSERT_EQ(d.Transactions.size(), 2u);
    EXPECT_EQ(d.Transactions[0], (Transaction{1000, TransactionCurrency::Money, "com.coins.400", 99, 400}));
    EXPECT_EQ(d.Transactions[1], (Transaction{2500, TransactionCurrency::Gift, "gift", 0, 5}));
    EXPECT_TRUE(d.Saves.empty());

    // The snapshot is a copy: later transactions do not reach it.
    saves->Transaction(TransactionCurrency::Coins, "x", 1, 1);
    EXPECT_EQ(d.Transactions.size(), 2u);
    EXPECT_EQ(saves->BuildSnapshot().Transactions.size(), 3u);
}

TEST_F(SaveGameFixture, CommitStoresTheSnapshotUnderGameDataAndFlushes) {
    wallet->coins = 12;
    clock->now = 77;
    saves->Transaction(TransactionCurrency::Initial, "start", 0, 100);
    manager.Commit();
    EXPECT_EQ(prefs->Flushes(), 1);
    auto stored = data->GetObject<GameData>("GameData");
    ASSERT_TRUE(stored.has_value());
    // A second snapshot can stand in for the committed one because nothing has changed since
    // Commit, and the transaction keeps the stamp 77 it was given when recorded.
    EXPECT_EQ(*stored, saves->BuildSnapshot());
}

TEST_F(SaveGameFixture, LoadFollowsTheCheckerInOrder) {
    wallet->coins = 5;
    manager.Commit();
    wallet->coins = 9; // what a fresh snapshot would hold now

    struct Case {
        bool cloud, old, saved;
        std::optional<int> coins; // none: no document
    };
    const Case cases[] = {
        {true, true, true, std::nullopt},  // cloud wins: nothing to download
        {true, false, false, std::nullopt},
        {false, true, true, std::nullopt}, // old format: nothing to recover
        {false, false, false, 9},          // first run: a fresh snapshot
        {false, false, true, 5},           // a local save: the committed document
    };
    for (const auto& c : cases) {
        // Each row assigns all three flags, so nothing carries over from the row before it.
        checker->cloud = c.cloud;
        checker->old = c.old;
        checker->saved = c.saved;
        auto d = manager.Load();
        // Presence is compared before the document is dereferenced. On failure the flags print as
        // three digits, for example 011 for the old-format row.
        ASSERT_EQ(d.has_value(), c.coins.has_value()) << c.cloud << c.old << c.saved;
        if (d) {
            EXPECT_EQ(d->Coins, *c.coins);
        }
    }
    EXPECT_FALSE(manager.Download().has_value());
    EXPECT_FALSE(manager.Recover().has_value());
}

TEST_F(SaveGameFixture, LoadOfALocalSaveThatWasNeverCommittedGivesNone) {
    // The checker claims a local save while prefs hold no document. Load then gives none and
    // doesn't fall back to a fresh snapshot as it does on a first run.
    checker->saved = true;
    EXPECT_FALSE(manager.Load().has_value());
}
