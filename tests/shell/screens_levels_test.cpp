/*
 * Drives the level list through a whole simulated app: a test builds a World, goes from the menu
 * to the list, taps, and reads the outcome from the window stack, the room controller, the stored
 * preferences and the recorded analytics. The stored maxOpenedLevel and the button positions count
 * from zero, while labels and reported level numbers count from one. The helpers seed the store
 * and open the list, which needs the menu on top. The last test compares the live layout with a
 * fresh copy of the view file.
 */
#include <gtest/gtest.h>
#include <climits>
#include "screens_fixture.h"
#include "services/analytics/AnalyticsEvents.h"

using namespace ScreensTest;
using Vaultry::Widgets::LevelButton;
namespace Ui = Vaultry::Ui;
namespace Ux = Vaultry::Ux;

namespace {

// Builds options for a player whose highest reached level index is given; 4 means the fifth level
// was reached.
World::Options Reached(int maxOpenedLevel, int width = 540, int height = 960) {
    World::Options o;
    // The lambda outlives this call inside the returned options, so it captures by copy; a
    // reference to the parameter would dangle.
    o.store = [maxOpenedLevel](Platform::IPrefs& p) { p.SetInt("maxOpenedLevel", maxOpenedLevel); };
    o.width = width;
    o.height = height;
    return o;
}

// Starts from the menu's own button, so the menu must be on top. The check is an EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
std::shared_ptr<Ui::Levels> OpenLevels(World& w) {
    w.Tap(w.Get<Ui::Menu>()->_levels);
    EXPECT_TRUE(w.OnTop<Ux::Levels>());
    return w.Get<Ui::Levels>();
}

// Reads the lock overlay, a state separate from IsEnabled, so a test can catch the two
// disagreeing.
bool Locked(const LevelButton& b) { return b._disabled->ActiveSelf(); }

} // namespace

TEST(ScreensLevels, ThirtyButtonsLabelledOneToThirtyWithThreeDigits) {
    World w;
    auto view = OpenLevels(w);
    // ASSERT stops the test here on a wrong count, since the loop below indexes thirty entries.
    ASSERT_EQ(view->_levels.size(), 30u);
    const char* expected[] = {"001", "002", "003", "004", "005", "006", "007", "008", "009", "010",
                              "011", "012", "013", "014", "015", "016", "017", "018", "019", "020",
                              "021", "022", "023", "024", "025", "026", "027", "028", "029", "030"};
    for (int i = 0; i < 30; ++i) EXPECT_EQ(view->_levels[i]->_label->Text(), expected[i]) << i;

    // LabelFor takes the one-based number. 9 to 10 is where the padding shrinks by a zero, and 99
    // shows it works past the last button.
    EXPECT_EQ(LevelButton::LabelFor(9), "009");
    EXPECT_EQ(LevelButton::LabelFor(10), "010");
    EXPECT_EQ(LevelButton::LabelFor(99), "099");
}

TEST(ScreensLevels, ButtonsUpToTheLevelAfterTheHighestReachedAreEnabled) {
    // enabled is maxOpenedLevel + 1 held within 1 to 30: 4 gives 5, -3 gives 1 and 1000 gives 30.
    // INT_MAX is a case of its own because adding one to it overflows an int.
    struct Case {
        int maxOpenedLevel;
        int enabled;
    };
    // Out of range (an edited or damaged store): at least the first, at most all thirty.
    for (Case c : {Case{0, 1}, Case{4, 5}, Case{28, 29}, Case{29, 30}, Case{INT_MIN, 1}, Case{-3, 1},
                   Case{1000, 30}, Case{INT_MAX, 30}}) {
        SCOPED_TRACE("maxOpenedLevel " + std::to_string(c.maxOpenedLevel));
        World w(Reached(c.maxOpenedLevel));
        auto view = OpenLevels(w);
        for (int i = 0; i < 30; ++i) {
            auto& b = *view->_levels[i];
            EXPECT_EQ(b.IsEnabled(), i < c.enabled) << "button " << i + 1;
            EXPECT_EQ(Locked(b), i >= c.enabled) << "lock over button " << i + 1;
        }
    }
}

TEST(ScreensLevels, ATapOnALockedLevelDoesNothing) {
    World w(Reached(4));
    auto view = OpenLevels(w);
    // Both baselines are taken after the list has opened, so whatever opening it added is not
    // blamed on the taps.
    int events = static_cast<int>(w.analytics->events.size());
    int stack = w.Stack().Count();

    // With 4 stored, index 5 is the first locked button, 6 the one after it and 29 the last.
    for (int i : {5, 6, 29}) w.Tap(view->_levels[i]);

    EXPECT_TRUE(w.OnTop<Ux::Levels>());
    EXPECT_EQ(w.Stack().Count(), stack);
    EXPECT_FALSE(w.RoomLoaded());
    EXPECT_EQ(w.levelStarts, 0);
    EXPECT_EQ(static_cast<int>(w.analytics->events.size()), events);
    // The -1 default differs from 4, so a lost key would fail as well as a changed one.
    EXPECT_EQ(w.prefs->GetInt("maxOpenedLevel", -1), 4);
}

TEST(ScreensLevels, ChoosingALevelLoadsItOnceAndOpensTheGameOnIt) {
    World w(Reached(4));
    auto view = OpenLevels(w);
    // Choosing a level is counted under the ErrorAction event; the count before the tap is the
    // base for the check below.
    int levelEvents = w.analytics->Count(Analytics::AnalyticsEvents::ErrorAction);

    w.Tap(view->_levels[4]);

    EXPECT_TRUE(w.OnTop<Ux::Game>());
    EXPECT_EQ(w.Rooms().CurrentRoomIndex(), 4);
    EXPECT_TRUE(w.RoomLoaded());
    // One level start, not a throw-away load of the current index first.
    EXPECT_EQ(w.levelStarts, 1);
    EXPECT_EQ(w.analytics->Count(Analytics::AnalyticsEvents::ErrorAction), levelEvents + 1);
    // The payload carries the padded one-based number, so index 4 is reported as 005, and it must
    // be the latest event.
    EXPECT_EQ(w.analytics->events.back().second, "{\"Level_number\":\"005\"}");
    EXPECT_EQ(w.scene.Find("Game/Rooms")->Children().size(), 1u);
}

TEST(ScreensLevels, ChoosingALevelWhileARoomIsLoadedReplacesIt) {
    World w(Reached(4));
    w.Tap(w.Get<Ui::Menu>()->_play);
    ASSERT_TRUE(w.RoomLoaded());
    // Holding the locked pointer keeps the old room object in memory, so IsDestroyed can still be
    // asked after the switch.
    auto first = w.Rooms().CurrentRoom().Lock();
    // A room object can open the menu with its room still loaded.
    w.Get<Vaultry::Helpers::RoomController::Transitions>()->Menu->Fire();
    auto view = OpenLevels(w);

    w.Tap(view->_levels[2]);

    EXPECT_TRUE(w.OnTop<Ux::Game>());
    EXPECT_EQ(w.Rooms().CurrentRoomIndex(), 2);
    // One start comes from Play and one from the chosen level.
    EXPECT_EQ(w.levelStarts, 2);
    EXPECT_TRUE(first->IsDestroyed());
    EXPECT_EQ(w.scene.Find("Game/Rooms")->Children().size(), 1u);
}

TEST(ScreensLevels, TheListIsRefreshedFromTheStoreEachTimeItIsShown) {
    World w;
    auto view = OpenLevels(w);
    // An empty store opens just the first level, so index 1 begins locked.
    EXPECT_FALSE(view->_levels[1]->IsEnabled());
    w.Tap(view->_back);
    ASSERT_TRUE(w.OnTop<Ux::Menu>());

    w.Rooms().LoadLevel(6); // reached meanwhile
    w.Frame();
    // The result is dropped on purpose: the view fetched at the first showing is the one checked,
    // so its buttons must have been refreshed in place.
    OpenLevels(w);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(view->_levels[i]->IsEnabled(), i <= 6) << i;
}

TEST(ScreensLevels, AFourThreeScreenShrinksTheBackButtonAndTheClipRegionOnce) {
    for (bool fourThree : {false, true}) {
        SCOPED_TRACE(fourThree ? "1024x768" : "1080x1920");
        World w(fourThree ? Reached(0, 1024, 768) : Reached(0, 1080, 1920));
        // A second copy of the view, built straight from its file, gives the positions before any
        // adjustment; it is destroyed before the list is opened.
        auto authored = w.loader->Instantiate(
            w.scene, *Vaultry::ScreenViews::FromDirectory(VAULTRY_SOURCE_DIR "/assets/views").Levels, nullptr, nullptr);
        auto original = authored->GetComponent<Ui::Levels>();
        Platform::Vec3 back = original->_buttonBack->gameObject().LocalPosition();
        Platform::ClipRegion clip = original->_levelsPanel->GetClipRegion();
        w.scene.DestroyImmediate(*authored);

        auto view = OpenLevels(w);
        auto& sprite = view->_buttonBack->gameObject();
        for (int shown = 0; shown < 2; ++shown) {
            if (fourThree) {
                EXPECT_EQ(sprite.LocalPosition(), back + Platform::Vec3(-30, -30, 0));
                EXPECT_EQ(sprite.LocalScale(), Platform::Vec3(0.75f, 0.75f, 1));
                // Moving the centre by 75 and cutting 200 from the height lowers the top edge by
                // 25 and raises the bottom edge by 175.
                EXPECT_EQ(view->_levelsPanel->GetClipRegion(),
                          (Platform::ClipRegion{clip.centerX, clip.centerY + 75, clip.width, clip.height - 200}));
            } else {
                EXPECT_EQ(sprite.LocalPosition(), back);
                EXPECT_EQ(sprite.LocalScale(), Platform::Vec3(1, 1, 1));
                EXPECT_EQ(view->_levelsPanel->GetClipRegion(), clip);
            }
            // Shown a second time, nothing moves further.
            w.Tap(view->_back);
            OpenLevels(w);
        }
        // The smaller region still holds every level button: none is cut off.
        auto root = w.UiRoot();
        auto region = view->_levelsPanel->ClipRect();
        for (auto& h : view->_levels) {
            auto& g = h->gameObject();
            // Button and clip region live in different local spaces, so the button's centre goes
            // through root space into the panel's space before the comparison.
            Platform::Vec2 centre = root->FromUiSpace(view->_levelsPanel->gameObject(), root->ToUiSpace(g, {0, 0}));
            // Tests a 180 by 180 square around the centre. For an upright rectangle two opposite
            // corners inside mean the whole square is inside.
            EXPECT_TRUE(region.Contains(centre + Platform::Vec2{90, 90}) && region.Contains(centre - Platform::Vec2{90, 90}))
                << g.Name();
        }
    }
}
