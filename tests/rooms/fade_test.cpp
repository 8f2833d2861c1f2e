/*
 * Checks that Fade covers the screen in black and uncovers it again, calling back once at the end
 * of each fade. Every test gets its own scene with a sprite and a fade on one object, and steps
 * the clock, the scene and the tweens by hand. Fading out leaves the object active, while fading
 * in switches it off after its callback. A new fade silently replaces a running one, and without a
 * tween engine both finish inside the call.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <vector>
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"
#include "rooms/gameplay/Fade.h"

namespace {

using Platform::Color;
using Vaultry::Gameplay::Fade;

// A fade on its own object, on a simulated clock stepping 1/60 s in the engine's frame order.
class FadeTest : public ::testing::Test {
protected:
    Platform::Clock clock;
    Platform::Scene scene{clock};
    std::shared_ptr<Platform::Tweens> tweens = std::make_shared<Platform::Tweens>(clock);
    std::shared_ptr<Platform::GameObject> object = scene.CreateObject("Fade");
    std::shared_ptr<Platform::SpriteRenderer> renderer = object->AddComponent<Platform::SpriteRenderer>();
    std::shared_ptr<Fade> fade = object->AddComponent<Fade>();

    FadeTest() { fade->SetTweens(tweens); }
    ~FadeTest() override {
        // Copies the root list first, as destroying a root changes it.
        for (auto r : std::vector<std::shared_ptr<Platform::GameObject>>(scene.Roots())) scene.DestroyImmediate(*r);
    }

    void Frame() {
        clock.Advance(1.0f / 60);
        scene.Update();
        tweens->Advance();
        scene.ProcessDestroyed();
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) Frame();
    }
    float Alpha() const { return renderer->GetColor().a; }
};

TEST_F(FadeTest, TheFirstFrameIsOpaqueBlack) {
    renderer->SetColor({1, 1, 1, 0.25f});
    Frame();
    EXPECT_EQ(renderer->GetColor(), (Color{0, 0, 0, 1}));
}

TEST_F(FadeTest, FadeOutGoesToBlackInHalfASecondAndStaysActive) {
    Frame();
    int done = 0;
    fade->FadeOut([&] { ++done; });
    // No frame has run since the call: FadeOut itself clears the opaque black of the first frame.
    EXPECT_EQ(renderer->GetColor(), (Color{0, 0, 0, 0}));
    EXPECT_TRUE(object->ActiveSelf());
    Run(0.25f);
    // Sine in: 1 - cos(pi/4) at the half.
    EXPECT_NEAR(Alpha(), 1 - std::cos(Platform::kPi / 4), 0.03f);
    EXPECT_EQ(done, 0);
    Run(0.25f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(renderer->GetColor(), (Color{0, 0, 0, 1}));
    Run(1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(object->ActiveSelf());
}

TEST_F(FadeTest, FadeInUncoversOverOneAndAHalfSecondsThenSwitchesOff) {
    // Starts inactive to show that FadeIn switches its object on by itself.
    object->SetActive(false);
    int done = 0;
    bool activeInCallback = false;
    fade->FadeIn([&] {
        ++done;
        activeInCallback = object->ActiveSelf();
    });
    EXPECT_TRUE(object->ActiveSelf());
    Frame();
    // One frame is 1/90 of the fade, which leaves 1 - sin(pi/180), about 0.98.
    EXPECT_GT(Alpha(), 0.95f) << "starts opaque, even on the fade's first frame";
    Run(0.75f);
    // Sine out: 1 - sin(pi/4) left at the half.
    EXPECT_NEAR(Alpha(), 1 - std::sin(Platform::kPi / 4), 0.03f);
    EXPECT_EQ(done, 0);
    Run(0.75f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(activeInCallback) << "the callback runs before the fade switches off";
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(Alpha(), 0.0f);
}

TEST_F(FadeTest, ANewFadeReplacesTheRunningOne) {
    Frame();
    int outDone = 0, inDone = 0;
    fade->FadeOut([&] { ++outDone; });
    Run(0.2f);
    fade->FadeIn([&] { ++inDone; });
    // Outlasts both the new fade and the 0.3 s left of the old one, whose callback would have
    // shown up by now.
    Run(2.0f);
    EXPECT_EQ(outDone, 0) << "the interrupted fade-out does not call back";
    EXPECT_EQ(inDone, 1);
    EXPECT_FALSE(object->ActiveSelf());
}

TEST_F(FadeTest, WithoutATweenEngineTheFadeJumpsToItsEnd) {
    fade->SetTweens(nullptr);
    int done = 0;
    fade->FadeOut([&] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Alpha(), 1.0f);
    fade->FadeIn([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(object->ActiveSelf());
}

} // namespace
