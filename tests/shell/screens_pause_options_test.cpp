/*
 * Covers the options, pause and level-end windows: their sound and music switches, the way back to
 * a room or the menu, and their 4:3 layout. The switches of both windows rest on the same two
 * stored volumes, 0 for off and 1 for on, so a change in one window has to appear in the other
 * when it opens. The helpers start from the menu, so a test must return there before calling one
 * again. Pausing keeps the loaded room, while leaving for the menu destroys it but keeps the
 * current level index.
 */
#include <gtest/gtest.h>
#include "locks/widgets/ToggleButton.h"
#include "platform/serial/SceneTemplate.h"
#include "platform/ui/UiGroup.h"
#include "screens_fixture.h"

using namespace ScreensTest;
namespace Ui = Vaultry::Ui;
namespace Ux = Vaultry::Ux;
using Vaultry::Widgets::ToggleButton;

namespace {

// What the switch shows: its off mark (the first child's group) is opaque exactly when it is off.
bool ShowsOn(const ToggleButton& t) {
    auto mark = t.gameObject().Children().front()->GetComponent<Platform::UiGroup>();
    // The comparison is exact, so a mark that is still partly visible counts as off.
    return mark->GetAlpha() == 0.0f;
}

// A failed ASSERT leaves just this helper, not the test that called it; the test carries on with
// its next line.
void OpenOptions(World& w) {
    w.Tap(w.Get<Ui::Menu>()->_settings);
    ASSERT_TRUE(w.OnTop<Ux::Options>());
}

// Play works from the menu, and the pause transition is fired directly once the game screen is on
// top. On return a room is loaded beneath the pause window.
void PlayAndPause(World& w) {
    w.Tap(w.Get<Ui::Menu>()->_play);
    ASSERT_TRUE(w.OnTop<Ux::Game>());
    w.Get<Ux::Game::Transitions>()->Pause->Fire(); // the game screen's pause button
    ASSERT_TRUE(w.OnTop<Ux::Pause>());
}

} // namespace

TEST(ScreensSwitches, OptionsAndPauseShowAndShareTheStoredSwitches) {
    World w;
    OpenOptions(w);
    auto options = w.Get<Ui::Options>();
    // Nothing is stored yet, so these are the defaults: both switches on.
    EXPECT_TRUE(options->_sound->State());
    EXPECT_TRUE(options->_music->State());
    EXPECT_TRUE(ShowsOn(*options->_music));

    w.Tap(options->_music);
    // Reading with a default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(w.prefs->GetFloat("MusicVolume", -1), 0.0f);
    EXPECT_FALSE(w.Get<Common::MusicPlayer>()->Playing()) << "switching music off stops it";
    EXPECT_FALSE(options->_music->State());
    EXPECT_FALSE(ShowsOn(*options->_music));
    EXPECT_TRUE(options->_sound->State());

    // Switched off in the options, it reads off in the pause window too.
    w.Tap(options->_back);
    PlayAndPause(w);
    auto pause = w.Get<Ui::Pause>();
    EXPECT_FALSE(pause->_music->State());
    EXPECT_FALSE(ShowsOn(*pause->_music));
    EXPECT_TRUE(pause->_sound->State());
    EXPECT_TRUE(ShowsOn(*pause->_sound));

    // The two taps go in opposite directions: sound was on and goes off, music was off and comes
    // back on.
    w.Tap(pause->_sound);
    w.Tap(pause->_music);
    EXPECT_EQ(w.prefs->GetFloat("SoundVolume", -1), 0.0f);
    EXPECT_EQ(w.prefs->GetFloat("MusicVolume", -1), 1.0f);
    EXPECT_TRUE(w.Get<Common::MusicPlayer>()->Playing()) << "switching music on starts it";

    // And back to the options: both read again from the store.
    w.Tap(pause->_menu);
    OpenOptions(w);
    // This view last showed sound on and music off. Both have since been reversed in the pause
    // window, so a view that kept its old state would fail on each.
    EXPECT_FALSE(options->_sound->State());
    EXPECT_FALSE(ShowsOn(*options->_sound));
    EXPECT_TRUE(options->_music->State());
    EXPECT_TRUE(ShowsOn(*options->_music));
}

TEST(ScreensSwitches, AStoreFromAnEarlierRunIsReadWhenTheScreensOpen) {
    // Sound is stored as off, which differs from the default, so the first check fails if the
    // store is ignored.
    World w({.store = [](Platform::IPrefs& p) {
        p.SetFloat("SoundVolume", 0);
        p.SetFloat("MusicVolume", 1);
    }});
    OpenOptions(w);
    auto options = w.Get<Ui::Options>();
    EXPECT_FALSE(options->_sound->State());
    EXPECT_TRUE(options->_music->State());
    w.Tap(options->_sound);
    EXPECT_EQ(w.prefs->GetFloat("SoundVolume", -1), 1.0f);
    EXPECT_TRUE(options->_sound->State());
}

TEST(ScreensPause, BackReturnsToTheSameRoomAndEachPauseAddsTwoEntries) {
    World w;
    w.Tap(w.Get<Ui::Menu>()->_play);
    auto room = w.Rooms().CurrentRoom().Lock();
    ASSERT_TRUE(room);
    // Counted with the game screen already on the stack, so the figure below covers the pauses
    // alone.
    const int stack = w.Stack().Count();
    EXPECT_TRUE(w.ads->banner->visible) << "the game screen shows the banner";

    for (int round = 1; round <= 2; ++round) {
        w.Get<Ux::Game::Transitions>()->Pause->Fire(); // the game screen's pause button
        ASSERT_TRUE(w.OnTop<Ux::Pause>());
        EXPECT_FALSE(w.ads->banner->visible) << "pause hides the banner";
        EXPECT_FALSE(w.Get<Ui::Game>()->Ticking()) << "the room gets no input under the pause window";

        w.Tap(w.Get<Ui::Pause>()->_back);
        EXPECT_TRUE(w.OnTop<Ux::Game>());
        // A round pushes the pause window and then the game screen again, giving 2 extra entries
        // after the first round and 4 after the second.
        EXPECT_EQ(w.Stack().Count(), stack + 2 * round);
        EXPECT_TRUE(w.ads->banner->visible);
    }
    EXPECT_EQ(w.Rooms().CurrentRoom().Lock(), room) << "the room is not reloaded";
    EXPECT_FALSE(room->IsDestroyed());
    EXPECT_EQ(w.levelStarts, 1);
    EXPECT_EQ(w.levelEnds, 1) << "only the one fired before the first load";
}

TEST(ScreensPause, MenuLeavesTheRoomWithoutALevelEndAndPlayLoadsItAfresh) {
    // A stored 9 opens ten levels, so the button at index 7 can be tapped.
    World w({.store = [](Platform::IPrefs& p) { p.SetInt("maxOpenedLevel", 9); }});
    w.Tap(w.Get<Ui::Menu>()->_levels);
    w.Tap(w.Get<Ui::Levels>()->_levels[7]);
    ASSERT_EQ(w.Rooms().CurrentRoomIndex(), 7);
    w.Get<Ux::Game::Transitions>()->Pause->Fire();
    auto room = w.Rooms().CurrentRoom().Lock();
    // Starting the level may already have fired a level end, so the check is against the count at
    // this point and not against zero.
    int ends = w.levelEnds;
    auto events = w.analytics->events.size();

    w.Tap(w.Get<Ui::Pause>()->_menu);

    EXPECT_TRUE(w.OnTop<Ux::Menu>());
    EXPECT_TRUE(room->IsDestroyed());
    EXPECT_FALSE(w.RoomLoaded());
    EXPECT_EQ(w.levelEnds, ends) << "no level-end signal";
    EXPECT_EQ(w.analytics->events.size(), events) << "nothing reported";

    w.Tap(w.Get<Ui::Menu>()->_play);
    EXPECT_TRUE(w.OnTop<Ux::Game>());
    // The index outlives the destroyed room, which is how Play knows to load the same level.
    EXPECT_EQ(w.Rooms().CurrentRoomIndex(), 7);
    EXPECT_TRUE(w.RoomLoaded());
    // The test still holds the old room, so its address cannot be reused and a different pointer
    // proves a new object.
    EXPECT_NE(w.Rooms().CurrentRoom().Lock(), room);
    EXPECT_EQ(w.analytics->events.back().second, "{\"Level_number\":\"008\"}") << "the level starts again";
}

TEST(ScreensPauseOptions, AFourThreeScreenLowersTheLogosAndSqueezesTheBackgrounds) {
    for (bool fourThree : {false, true}) {
        SCOPED_TRACE(fourThree ? "768x1024" : "540x960");
        World w({.width = fourThree ? 768 : 540, .height = fourThree ? 1024 : 960});
        auto views = Vaultry::ScreenViews::FromDirectory(VAULTRY_SOURCE_DIR "/assets/views");
        // Builds a view from its template, copies the logo's position and destroys the view at
        // once. The position is taken by value, so it stays valid after that.
        auto authoredLogo = [&](const Platform::SceneTemplate& t) {
            auto g = w.loader->Instantiate(w.scene, t, nullptr, nullptr);
            Platform::Vec3 p = g->Find("Logo")->LocalPosition();
            w.scene.DestroyImmediate(*g);
            return p;
        };
        Platform::Vec3 optionsLogo = authoredLogo(*views.Options), pauseLogo = authoredLogo(*views.Pause);
        // On other screens the drop is zero and the scale one, so the same expectations below
        // serve both cases.
        Platform::Vec3 drop = fourThree ? Platform::Vec3(0, 65, 0) : Platform::Vec3(0, 0, 0);
        Platform::Vec3 squeeze = fourThree ? Platform::Vec3(1, 0.8f, 1) : Platform::Vec3(1, 1, 1);

        OpenOptions(w);
        auto options = w.Get<Ui::Options>();
        w.Tap(options->_back);
        OpenOptions(w); // twice: the adjustment is made once
        EXPECT_EQ(options->_logo->gameObject().LocalPosition(), optionsLogo - drop);
        EXPECT_EQ(options->_background->gameObject().LocalScale(), squeeze);
        // Back to the menu, where PlayAndPause has to begin.
        w.Tap(options->_back);

        PlayAndPause(w);
        auto pause = w.Get<Ui::Pause>();
        w.Tap(pause->_back);
        // Back led to the game screen, so pause can be fired again; this second showing must not
        // lower the logo by another 65.
        w.Get<Ux::Game::Transitions>()->Pause->Fire();
        EXPECT_EQ(pause->_logo->gameObject().LocalPosition(), pauseLogo - drop);
        EXPECT_EQ(pause->_background->gameObject().LocalScale(), squeeze);
    }
}

TEST(ScreensLevelEnd, RegisteredLikeEveryWindowContinuePlaysOnAndMenuReturns) {
    World w;
    auto& windows = *w.Get<Kestrel::Gui::WindowManager>();
    // The window's own transition is fired here, with no level played, so no room is loaded when
    // Continue is tapped.
    windows.Window<Ux::LevelEnd>()->Fire();
    ASSERT_TRUE(w.OnTop<Ux::LevelEnd>());
    auto view = w.Get<Ui::LevelEnd>();
    EXPECT_TRUE(view->gameObject().ActiveSelf());

    w.Tap(view->_continue);
    EXPECT_TRUE(w.OnTop<Ux::Game>());
    EXPECT_TRUE(w.RoomLoaded()) << "with no room loaded, the game screen loads the current level";
    EXPECT_EQ(w.levelStarts, 1);

    // This time a room is loaded behind the window, so Continue must return to it without a new
    // level start.
    windows.Window<Ux::LevelEnd>()->Fire();
    w.Tap(view->_continue);
    EXPECT_EQ(w.levelStarts, 1) << "a loaded room is kept";

    windows.Window<Ux::LevelEnd>()->Fire();
    w.Tap(view->_menu);
    EXPECT_TRUE(w.OnTop<Ux::Menu>());
}
