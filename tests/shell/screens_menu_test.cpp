/*
 * Checks the main menu in a simulated app, from the first-run group draw and music to its buttons
 * and its layout on 4:3 screens. Building a World already opens the menu, so the group draw, its
 * analytics event and the banner call have happened before a test's first line. The draw is tested
 * against a second generator with the same seed, which must be advanced in step with the app's.
 * Layout is judged against an untouched copy of the view file, and the aspect-ratio rule behind it
 * is tested alone at the end.
 */
#include <gtest/gtest.h>
#include "locks/widgets/Button.h"
#include "screens_fixture.h"
#include "shell/screens/ScreenShape.h"

using namespace ScreensTest;
using Vaultry::Ui::Menu;
namespace Ux = Vaultry::Ux;

TEST(ScreensMenu, FirstRunOpensTheMenuDrawsTheGroupOnceAndStartsTheMusic) {
    World w;
    ASSERT_EQ(w.Stack().Count(), 1);
    EXPECT_TRUE(w.OnTop<Ux::Menu>());
    EXPECT_TRUE(w.Get<Menu>()->gameObject().ActiveSelf());
    EXPECT_FALSE(w.RoomLoaded()) << "no room before Play";

    ASSERT_TRUE(w.prefs->HasKey("group"));
    int group = w.prefs->GetInt("group", 0);
    EXPECT_TRUE(group == 1 || group == 2) << group;
    // Exactly one event is required first; the loop then finds it by name, wherever it stands
    // among the others, and compares its payload with the stored group.
    ASSERT_EQ(w.analytics->Count("GAME.adv"), 1);
    for (auto& [name, payload] : w.analytics->events) {
        if (name == "GAME.adv") {
            EXPECT_EQ(payload, "{\"User Group\":\"" + std::to_string(group) + "\"}");
        }
    }

    EXPECT_TRUE(w.Get<Common::MusicPlayer>()->Playing());
    EXPECT_EQ(w.ads->banner->hides, 1) << "the menu hides the banner when it opens";
    EXPECT_FALSE(w.ads->banner->visible);
}

TEST(ScreensMenu, AStoredGroupIsKeptAndNotReported) {
    // Both values are tried, so a draw that happened to give the stored group could not pass for
    // keeping it in both rounds unless it matched twice.
    for (int stored : {1, 2}) {
        World w({.store = [stored](Platform::IPrefs& p) { p.SetInt("group", stored); }});
        EXPECT_EQ(w.prefs->GetInt("group", 0), stored);
        EXPECT_EQ(w.analytics->Count("GAME.adv"), 0);
    }
}

TEST(ScreensMenu, GroupDrawFollowsTheSeededGeneratorOneBelowThirtyOutOfNinetyNine) {
    World w({.seed = 20240611});
    auto menu = w.Get<Ux::Menu>();
    // The same generator state, replayed: every draw maps 1..29 to group 1 and 30..99 to group 2.
    Platform::Random replay(20240611);
    // The app spent its first draw while the World was built, so the replay must spend one too or
    // every later comparison would be off by one. Range leaves out its upper bound, giving 1 to
    // 99.
    int first = replay.Range(1, 100);
    EXPECT_EQ(w.prefs->GetInt("group", 0), first < 30 ? 1 : 2);

    const int draws = 9900;
    int ones = 0;
    for (int i = 0; i < draws; ++i) {
        // Without removing the key ChangeGroupUser would draw nothing, and the replay would run
        // ahead of the app.
        w.prefs->DeleteKey("group");
        menu->ChangeGroupUser();
        int expected = replay.Range(1, 100) < 30 ? 1 : 2;
        int group = w.prefs->GetInt("group", 0);
        ASSERT_EQ(group, expected) << "draw " << i;
        ones += group == 1;
    }
    // 29/99 of 9900 is 2900; the binomial spread is about 45.
    EXPECT_NEAR(ones, 2900, 200);
    // The extra one is the report from the first run, so 9901 in all.
    EXPECT_EQ(w.analytics->Count("GAME.adv"), draws + 1);

    // A later call with the key present draws nothing and reports nothing.
    int before = w.prefs->GetInt("group", 0);
    menu->ChangeGroupUser();
    EXPECT_EQ(w.prefs->GetInt("group", 0), before);
    EXPECT_EQ(w.analytics->Count("GAME.adv"), draws + 1);
}

TEST(ScreensMenu, ButtonsOpenTheGameTheLevelListAndTheSettings) {
    World w;
    auto view = w.Get<Menu>();

    w.Tap(view->_levels);
    EXPECT_TRUE(w.OnTop<Ux::Levels>());
    EXPECT_FALSE(view->gameObject().ActiveSelf()) << "a window hides the menu";
    w.Tap(w.Get<Vaultry::Ui::Levels>()->_back);
    EXPECT_TRUE(w.OnTop<Ux::Menu>());

    w.Tap(view->_settings);
    EXPECT_TRUE(w.OnTop<Ux::Options>());
    w.Tap(w.Get<Vaultry::Ui::Options>()->_back);
    EXPECT_TRUE(w.OnTop<Ux::Menu>());

    w.Tap(view->_play);
    EXPECT_TRUE(w.OnTop<Ux::Game>());
    EXPECT_TRUE(w.RoomLoaded());
    EXPECT_EQ(w.Rooms().CurrentRoomIndex(), 0);
    EXPECT_EQ(w.levelStarts, 1);
    // The six are menu, levels, menu, options, menu and game: going back pushes the menu again.
    EXPECT_EQ(w.Stack().Count(), 6) << "windows are pushed, never popped";
}

// Play is the button tried because its effect would show twice, as a new top window and as a
// loaded room.
TEST(ScreensMenu, ButtonsAreDeafWhileAnotherWindowIsOnTop) {
    World w;
    auto view = w.Get<Menu>();
    w.Tap(view->_settings);
    ASSERT_TRUE(w.OnTop<Ux::Options>());
    // What a tap would run on the hidden menu's button: its click binding is gone.
    static_cast<Platform::Clickable&>(*view->_play).Click();
    EXPECT_TRUE(w.OnTop<Ux::Options>());
    EXPECT_FALSE(w.RoomLoaded());
}

TEST(ScreensMenu, AFourThreeScreenLowersTheLogoAndSqueezesTheBackgroundOnce) {
    // adjusted says whether the size counts as 4:3. 1024 by 768 does in either orientation, at
    // 1.33; 1600 by 1000 is 1.6 and 1920 by 1080 about 1.78, so both keep the authored layout.
    struct Case {
        int width, height;
        bool adjusted;
    };
    for (Case c : {Case{1080, 1920, false}, Case{540, 960, false}, Case{1024, 768, true}, Case{768, 1024, true},
                   Case{1600, 1000, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        World w({.width = c.width, .height = c.height});
        auto view = w.Get<Menu>();
        // The authored layout, as the view file has it.
        auto authored = w.loader->Instantiate(w.scene, *Vaultry::ScreenViews::FromDirectory(VAULTRY_SOURCE_DIR "/assets/views").Menu,
                                              nullptr, nullptr);
        auto original = authored->GetComponent<Menu>();
        Platform::Vec3 logo = original->_logo->gameObject().LocalPosition();
        Platform::Vec3 background = original->_background->gameObject().LocalScale();
        // The values were copied out above, so the extra menu can go before the live one is
        // examined.
        w.scene.DestroyImmediate(*authored);

        auto& g = view->_logo->gameObject();
        auto& b = view->_background->gameObject();
        if (c.adjusted) {
            // The logo moves down 60 from its authored place, whereas the background's scale is
            // compared with a fixed value.
            EXPECT_EQ(g.LocalPosition(), logo - Platform::Vec3(0, 60, 0));
            EXPECT_EQ(b.LocalScale(), Platform::Vec3(1, 0.8f, 1));
        } else {
            EXPECT_EQ(g.LocalPosition(), logo);
            EXPECT_EQ(b.LocalScale(), background);
        }
        // The flag on the view must agree with whether the layout was moved.
        EXPECT_EQ(view->_move3x4, c.adjusted);

        // Shown again: nothing moves further.
        w.Tap(view->_levels);
        w.Tap(w.Get<Vaultry::Ui::Levels>()->_back);
        ASSERT_TRUE(w.OnTop<Ux::Menu>());
        // A second adjustment would put the logo 120 below its authored place instead of 60.
        EXPECT_EQ(g.LocalPosition(), c.adjusted ? logo - Platform::Vec3(0, 60, 0) : logo);
    }
}

// The cases fix a band with both ends open to the outside: 1.3 is refused and 1.333 accepted,
// 1.5615 (1599 by 1024) accepted and 1.5625 refused. The order of the two sides does not matter.
TEST(ScreensShape, FourThreeIsALongSideUpToOnePointFiveSixTwoFiveTimesTheShortOne) {
    using Vaultry::Helpers::IsScreen4x3;
    EXPECT_TRUE(IsScreen4x3(1024, 768));
    EXPECT_TRUE(IsScreen4x3(768, 1024));
    EXPECT_TRUE(IsScreen4x3(1400, 1000)); // 1.4
    EXPECT_FALSE(IsScreen4x3(1000, 1000));
    EXPECT_FALSE(IsScreen4x3(1300, 1000)); // 1.3, squarer than 4:3
    EXPECT_FALSE(IsScreen4x3(1600, 1024)); // 1.5625 exactly: 16:10 is not 4:3
    EXPECT_TRUE(IsScreen4x3(1599, 1024));
    EXPECT_FALSE(IsScreen4x3(1920, 1080));
    // A zero side has no usable ratio and must give false.
    EXPECT_FALSE(IsScreen4x3(0, 768));
}
