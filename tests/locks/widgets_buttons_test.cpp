/*
 * Taps three kinds of button in one small menu and checks when each calls its handler, what it
 * plays and how it animates. Most taps go through the stage's pointer path, so a tap costs two
 * short frames and an animation it starts is still running when it returns. Tests then run further
 * frames to reach the end state. Some tests build a stage of their own, without tweens or button
 * settings, to pin down what the widgets do when a service is not bound.
 */
#include <gtest/gtest.h>
#include "locks/widgets/PushButton.h"
#include "locks/widgets/RoundButton.h"
#include "locks/widgets/ToggleButton.h"
#include "platform/ui/UiImage.h"
#include "widgets_fixture.h"

using Vaultry::Widgets::PushButton;
using Vaultry::Widgets::RoundButton;
using Vaultry::Widgets::ToggleButton;

namespace {

// The widgets stand 300 apart, so a tap on one centre cannot touch another. The cross lies over
// the middle of the toggle and takes no raycasts; otherwise it would catch the tap meant for the
// button beneath it.
const char* kView = R"({"name": "Menu", "components": [{"type": "RectTransform", "_stretch": true}], "children": [
    {"name": "Play", "position": [0, 300], "components": [{"type": "RectTransform", "_size": [300, 120]},
                                                          {"type": "UiImage"}, {"type": "PushButton"}]},
    {"name": "Settings", "position": [0, 0], "components": [{"type": "RectTransform", "_size": [160, 160]},
                                                            {"type": "UiImage"}, {"type": "RoundButton"}],
     "children": [{"name": "Gear", "components": [{"type": "RectTransform", "_size": [100, 100]}]}]},
    {"name": "Sound", "position": [0, -300], "components": [{"type": "RectTransform", "_size": [160, 160]},
                                                            {"type": "UiImage"}, {"type": "ToggleButton"}],
     "children": [{"name": "Cross", "components": [{"type": "RectTransform", "_size": [100, 100]},
                                                   {"type": "UiImage", "_raycastTarget": false}]}]}
]})";

struct Buttons : ::testing::Test {
    WidgetTest::Stage stage;
    // Points into the stage's scene, which owns the object; it is valid as long as the stage.
    Platform::GameObject* view = nullptr;

    void SetUp() override { view = &stage.View(kView); }
    Platform::GameObject& Widget(const std::string& path) { return *view->Find(path); }
    template <class T>
    T& Get(const std::string& path) {
        return stage.Get<T>(*view, path);
    }
    // Runs coarse frames until at least this much time has passed. Rounding can add a frame, so
    // callers check only states that hold from then on.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) stage.Frame(0.05f);
    }
};

} // namespace

TEST_F(Buttons, PushButtonPlaysThePressSoundAndCallsBackOncePerTap) {
    int clicks = 0;
    Get<PushButton>("Play").Listen([&] { ++clicks; });
    ASSERT_FALSE(stage.Sound().IsPlaying());

    stage.Tap(Widget("Play"));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stage.Sound().IsPlaying());
    stage.Tap(Widget("Play"));
    EXPECT_EQ(clicks, 2);

    stage.Tap(Widget("Sound")); // another widget
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, ListenReplacesTheHandlerAndUnlistenUnbindsTheClick) {
    int first = 0, second = 0;
    auto& play = Get<PushButton>("Play");
    play.Listen([&] { ++first; });
    play.Listen([&] { ++second; });
    stage.Tap(Widget("Play"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);

    play.Unlisten();
    stage.Tap(Widget("Play"));
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(play.Listening());
}

TEST(ButtonSound, WithoutAPressClipTheButtonIsSilentButStillClicks) {
    // Two ways to have no clip: settings bound but empty, and no settings in the container at all.
    for (bool bound : {true, false}) {
        WidgetTest::Stage stage(WidgetTest::Stage::Options{.bindButtonSettings = bound});
        // The stage's constructor fills in a clip, so it is cleared afterwards. The container
        // holds this same object, so the bound case sees the change.
        stage.buttonSettings->SoundOnPressed = nullptr;
        auto& view = stage.View(kView);
        int clicks = 0;
        stage.Get<PushButton>(view, "Play").Listen([&] { ++clicks; });
        stage.Tap(*view.Find("Play"));
        EXPECT_EQ(clicks, 1) << (bound ? "settings without a clip" : "no settings bound");
        EXPECT_FALSE(stage.Sound().IsPlaying());
    }
}

TEST_F(Buttons, RoundButtonSqueezesThenCallsBackAndStartsEachPressFromOne) {
    int clicks = 0;
    Get<RoundButton>("Settings").Listen([&] { ++clicks; });
    auto& it = Widget("Settings");
    auto& gear = Widget("Settings/Gear");

    stage.Tap(it);
    EXPECT_EQ(clicks, 0) << "the callback waits for the squeeze";
    // The tap lasted two frames of 1/60 s, so the squeeze has begun but not ended: the button
    // shrinks while its child grows.
    EXPECT_LT(it.LocalScale().x, 1.0f);
    EXPECT_GT(gear.LocalScale().x, 1.0f);
    Run(0.3f);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(it.LocalScale(), Platform::Vec3(0.75f, 0.75f, 0.75f));
    EXPECT_EQ(gear.LocalScale(), Platform::Vec3(1.15f, 1.15f, 1.15f));
    Run(0.3f);
    EXPECT_EQ(it.LocalScale().x, 0.75f) << "not animated back";

    // The next press starts from 1 again; a press during a squeeze completes the earlier one.
    it.GetComponent<RoundButton>()->Press();
    EXPECT_EQ(it.LocalScale().x, 1.0f);
    EXPECT_EQ(gear.LocalScale().x, 1.0f);
    stage.Frame(0.05f);
    it.GetComponent<RoundButton>()->Press();
    // The second press finished the first at once, callback included, and began again from full
    // size. No press is lost: its own callback follows after the squeeze, as the third.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(it.LocalScale().x, 1.0f);
    Run(0.3f);
    EXPECT_EQ(clicks, 3);
}

TEST_F(Buttons, RoundButtonPlaysItsOwnSoundThroughThePlayer) {
    // With the common press clip gone, a sound can only come from the round button's own settings.
    stage.buttonSettings->SoundOnPressed = nullptr;
    auto settings = std::make_shared<RoundButton::Settings>();
    settings->Sound = stage.assets->Load<Platform::SoundClip>("round");
    settings->Duration = 0.1f;
    auto& round = Get<RoundButton>("Settings");
    round.SetSettings(settings);
    int clicks = 0;
    round.Listen([&] { ++clicks; });

    stage.Tap(Widget("Settings"));
    EXPECT_TRUE(stage.Sound().IsPlaying());
    // Long enough for the shortened squeeze of 0.1 s.
    Run(0.15f);
    EXPECT_EQ(clicks, 1);
}

TEST(RoundButtonAlone, WithoutTweensAPressCompletesAtOnce) {
    WidgetTest::Stage stage(WidgetTest::Stage::Options{.bindTweens = false});
    auto& view = stage.View(kView);
    int clicks = 0;
    stage.Get<RoundButton>(view, "Settings").Listen([&] { ++clicks; });
    // With nothing to animate, the button goes straight to its end scales and calls back within
    // the tap.
    stage.Tap(*view.Find("Settings"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(view.Find("Settings")->LocalScale().x, 0.75f);
    EXPECT_EQ(view.Find("Settings/Gear")->LocalScale().x, 1.15f);
}

TEST_F(Buttons, ToggleButtonFadesItsOffMarkByTheReturnedState) {
    bool setting = true;
    auto& toggle = Get<ToggleButton>("Sound");
    auto& cross = Get<Platform::UiImage>("Sound/Cross");
    // The handler flips the setting and returns the new value, which the toggle takes over as its
    // state.
    toggle.Listen([&] { return setting = !setting; });
    // A scale left over from elsewhere; the tap has to bring it back to one.
    Widget("Sound").SetLocalScale({0.5f, 0.5f, 1});

    stage.Tap(Widget("Sound"));
    EXPECT_FALSE(toggle.State());
    EXPECT_EQ(Widget("Sound").LocalScale(), Platform::Vec3(1, 1, 1));
    Run(0.35f);
    EXPECT_EQ(cross.GetColor().a, 1.0f) << "off: the mark shows";

    stage.Tap(Widget("Sound"));
    EXPECT_TRUE(toggle.State());
    // Only two frames, about 0.03 s, of the fade have run, so the mark is still partly visible.
    EXPECT_GT(cross.GetColor().a, 0.0f) << "fading over 0.3 s";
    Run(0.35f);
    EXPECT_EQ(cross.GetColor().a, 0.0f) << "on: the mark is gone";
    EXPECT_FALSE(stage.Sound().IsPlaying()) << "the toggle has no press sound";

    toggle.Off();
    Run(0.35f);
    EXPECT_EQ(cross.GetColor().a, 1.0f);
    EXPECT_TRUE(toggle.State()) << "On and Off leave the state alone";
    // This starts a fade to invisible, and Off at once starts the opposite one. If both went on,
    // the mark could end up hidden.
    toggle.SetState(true);
    toggle.Off(); // the newest fade wins
    Run(0.35f);
    EXPECT_EQ(cross.GetColor().a, 1.0f);

    toggle.Unlisten();
    stage.Tap(Widget("Sound"));
    EXPECT_TRUE(setting) << "no toggle after Unlisten";
    EXPECT_TRUE(toggle.State());
}
