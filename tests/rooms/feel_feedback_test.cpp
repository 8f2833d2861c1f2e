// The answers to taps on their own: a shake that returns its object to rest, a shake whose object
// is destroyed half-way, a keyhole without a picture shaking what it sits on, and the signals the
// room objects send reaching the answers.
#include <gtest/gtest.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>
#include "objects/Signals.h"
#include "platform/assets/Sprite.h"
#include "platform/di/SignalBus.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "rooms/feel/FeelInstaller.h"
#include "rooms/feel/TapFeedback.h"

namespace {

using Platform::GameObject;
using Platform::Handle;
using Platform::Vec3;
using Vaultry::Feel::TapFeedback;

class FeedbackTest : public ::testing::Test {
protected:
    Platform::Clock clock;
    Platform::Scene scene{clock};
    Platform::Tweens tweens{clock};
    Platform::Camera camera{540, 960};
    Platform::SignalBus signals;
    std::shared_ptr<TapFeedback> feedback;
    // A room: a root, a drawer showing a picture at (2, 1), and a keyhole collider on it.
    std::shared_ptr<GameObject> room = scene.CreateObject("Room");
    std::shared_ptr<GameObject> drawer = scene.CreateObject("Drawer", room.get());
    std::shared_ptr<GameObject> keyhole = scene.CreateObject("Keyhole", drawer.get());

    FeedbackTest() {
        drawer->SetLocalPosition({2, 1, 0});
        drawer->AddComponent<Platform::SpriteRenderer>()->SetSprite(std::make_shared<Platform::Sprite>("Objects/drawer", Platform::Vec2{200, 200}));
        keyhole->SetLocalPosition({0.1f, 0.2f, 0});
        Vaultry::Installers::DeclareFeedbackSignals(signals);
        TapFeedback::Dependencies d;
        d.signals = &signals;
        d.tweens = &tweens;
        d.scene = &scene;
        d.camera = &camera;
        feedback = std::make_shared<TapFeedback>(std::move(d));
        feedback->Initialize();
    }
    ~FeedbackTest() override {
        feedback->Dispose();
        for (auto r : std::vector<std::shared_ptr<GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
    }
    void Frame() {
        clock.Advance(1.0f / 60);
        scene.Update();
        tweens.Advance();
        scene.ProcessDestroyed();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Frame();
    }
};

TEST_F(FeedbackTest, ARefusedTapShakesWhatShowsAndReturnsItToRest) {
    // The keyhole shows nothing: the drawer it sits on shakes; the room itself never does.
    EXPECT_EQ(TapFeedback::ShakeTargetFor(keyhole->Self()).Get(), drawer.get());
    EXPECT_EQ(TapFeedback::ShakeTargetFor(drawer->Self()).Get(), drawer.get());
    EXPECT_EQ(TapFeedback::ShakeTargetFor(room->Self()).Get(), room.get());

    signals.Fire(Tessel::Signals::OnRefused{keyhole->Self()});
    EXPECT_EQ(feedback->Running(), 1);
    float widest = 0;
    for (int i = 0; i < 12; ++i) {
        Frame();
        widest = std::max(widest, std::fabs(drawer->LocalPosition().x - 2));
        EXPECT_FLOAT_EQ(drawer->LocalPosition().y, 1) << "a shake is sideways";
    }
    EXPECT_GT(widest, 0.05f);
    EXPECT_LE(widest, TapFeedback::ShakeAmplitude);
    EXPECT_EQ(keyhole->LocalPosition(), (Vec3{0.1f, 0.2f, 0})) << "the keyhole moves with its drawer, not on its own";

    // A second refusal mid-way starts again from rest: shakes never drift the object.
    signals.Fire(Tessel::Signals::OnRefused{drawer->Self()});
    EXPECT_EQ(feedback->Running(), 1);
    Run(TapFeedback::ShakeSeconds + 0.1f);
    EXPECT_NEAR(drawer->LocalPosition().x, 2, 1e-5f);
    EXPECT_FLOAT_EQ(drawer->LocalPosition().y, 1);
    EXPECT_EQ(feedback->Running(), 0);
}

TEST_F(FeedbackTest, AShakeRidesOnTopOfWhateverElseMovesTheObject) {
    signals.Fire(Tessel::Signals::OnRefused{drawer->Self()});
    signals.Fire(Tessel::Signals::OnPlainTap{drawer->Self(), "", true});
    Run(0.1f);
    // Meanwhile the room slides the drawer open and grows it (a state change, a move).
    Vec3 p = drawer->LocalPosition();
    drawer->SetLocalPosition({p.x + 1, p.y - 0.5f, 0});
    Vec3 sc = drawer->LocalScale();
    drawer->SetLocalScale({sc.x * 2, sc.y * 2, 1});
    Run(TapFeedback::ShakeSeconds);
    EXPECT_NEAR(drawer->LocalPosition().x, 3, 1e-5f) << "the shake's shift is taken off, the move stays";
    EXPECT_FLOAT_EQ(drawer->LocalPosition().y, 0.5f);
    EXPECT_NEAR(drawer->LocalScale().x, 2, 1e-5f);
}

TEST_F(FeedbackTest, AnObjectDestroyedMidAnimationEndsItCleanly) {
    signals.Fire(Tessel::Signals::OnRefused{drawer->Self()});
    signals.Fire(Tessel::Signals::OnPlainTap{drawer->Self(), "", true});
    EXPECT_EQ(feedback->Running(), 2);
    Run(0.1f);
    // The room unloads half-way through both.
    scene.Destroy(*room);
    Frame();
    EXPECT_EQ(feedback->Running(), 0);
    Frame();
    EXPECT_EQ(tweens.Count(), 0) << "the tweens went with their object, unfinished";
    Run(1);
    // Answers to what is gone (a signal still on its way) do nothing.
    EXPECT_NO_THROW(signals.Fire(Tessel::Signals::OnRefused{Handle<GameObject>()}));
    EXPECT_NO_THROW(feedback->PlainTap({}, "", true));
    EXPECT_NO_THROW(feedback->Combined(0));
    EXPECT_EQ(feedback->Running(), 0);
}

TEST_F(FeedbackTest, APlainTapPulsesAndSettlesBackAtItsScale) {
    drawer->SetLocalScale({1.5f, 1.5f, 1});
    signals.Fire(Tessel::Signals::OnPlainTap{drawer->Self(), "", true});
    Run(TapFeedback::PulseSeconds / 2);
    EXPECT_GT(drawer->LocalScale().x, 1.5f);
    Run(TapFeedback::PulseSeconds);
    EXPECT_NEAR(drawer->LocalScale().x, 1.5f, 1e-5f);
    EXPECT_NEAR(drawer->LocalScale().y, 1.5f, 1e-5f);
    // Without a highlight asked for, nothing moves.
    signals.Fire(Tessel::Signals::OnPlainTap{drawer->Self(), "", false});
    EXPECT_EQ(feedback->Running(), 0);
}

TEST_F(FeedbackTest, AfterDisposeTheSignalsReachNothing) {
    feedback->Dispose();
    signals.Fire(Tessel::Signals::OnRefused{drawer->Self()});
    EXPECT_EQ(feedback->Running(), 0);
}

} // namespace
