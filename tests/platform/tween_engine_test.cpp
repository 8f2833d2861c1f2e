/*
 * Runs tweens on real scene objects frame by frame and checks how they start, step, finish and are
 * cut short. A tween is made through Tweens, adjusted by chained setters, and its result can be
 * kept to ask about it or kill it later. Frame then moves the clock, steps the tweens and lets the
 * scene carry out pending destruction, in that order. Tweens tied to an object or component end
 * without completing once it is gone, which the tests follow through Count, completion callbacks
 * and the values last written.
 */
#include <gtest/gtest.h>
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tweens.h"

using namespace Platform;

namespace {

// A component with a colour, standing in for sprite renderers and UI graphics.
class Tinted : public Component {
public:
    // FadeTo finds no separate alpha on this type, so it has to go through the colour and keep the
    // other channels as they are.
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    Color _color{1, 1, 1, 1};
};

// A component with an alpha of its own, like a UI group.
class Group : public Component {
public:
    float GetAlpha() const { return _alpha; }
    void SetAlpha(float a) { _alpha = a; }
    float _alpha = 1;
};

class TweenFixture : public ::testing::Test {
protected:
    Clock clock;
    Scene scene{clock};
    // Declared last and so destroyed first, while the scene and its objects still exist.
    Tweens tweens{clock};

    // One frame in the loop's order: tweens, then deferred destruction.
    void Frame(float dt) {
        // Advance takes no time step and reads the elapsed time from the clock, so the clock has
        // to move first.
        clock.Advance(dt);
        tweens.Advance();
        scene.ProcessDestroyed();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
};

} // namespace

TEST_F(TweenFixture, CompletesOnceAndLandsExactlyOnTheTarget) {
    auto obj = scene.CreateObject("box");
    obj->SetLocalPosition({0.1f, 0.2f, 0});
    int completed = 0;
    const Vec3 target{0.7f, -1.3f, 0.3f};
    // OutBack runs past the target before it settles, and these decimals have no exact float form.
    // Adding start and scaled difference could miss by a rounding error, so the last step has to
    // write the target itself.
    tweens.MoveLocalTo(obj, target, 0.12f).SetEase(Ease::OutBack).OnComplete([&] { ++completed; });

    Frame(1.0f / 60);
    EXPECT_NE(obj->LocalPosition(), target);
    EXPECT_EQ(completed, 0);
    Frames(6, 1.0f / 60);
    EXPECT_EQ(completed, 0) << "7 frames are 0.117 s, still short of the end";
    // Eight frames are 0.133 s, past the 0.12 s duration.
    Frame(1.0f / 60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(obj->LocalPosition(), target); // exactly, not nearly
    Frames(10, 1.0f / 60);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenFixture, EveryKindOfTweenEndsOnItsTarget) {
    auto obj = scene.CreateObject("parent");
    obj->SetLocalPosition({5, 5, 0});
    auto child = scene.CreateObject("child", obj.get());
    auto tint = child->AddComponent<Tinted>();
    auto group = child->AddComponent<Group>();
    float number = 0;

    // The target is in world space while the parent at (5, 5) is being scaled. To stand at (1, 2)
    // under a final scale of 0.75, the child's local position has to come out as (-4 / 0.75, -3 /
    // 0.75), about (-5.33, -4).
    tweens.MoveTo(child, {1, 2, 0}, 0.3f);
    // A single number scales all three axes, z included.
    tweens.ScaleTo(obj, 0.75f, 0.3f).SetEase(Ease::InOutCubic);
    // The handle is spelled out because the component type cannot be deduced through a conversion
    // from the pointer AddComponent returned.
    tweens.ColorTo(Handle<Tinted>(tint), Color{0.2f, 0.4f, 0.6f, 0.8f}, 0.3f).SetEase(Ease::Linear);
    tweens.FadeTo(Handle<Group>(group), 0.1f, 0.3f);
    tweens.ValueTo(obj, 3, 9, 0.3f, [&](float v) { number = v; });
    Frames(20, 0.05f);

    EXPECT_EQ(obj->LocalScale(), (Vec3{0.75f, 0.75f, 0.75f}));
    EXPECT_NEAR(child->Position().x, 1, 1e-5f); // world: through the parent's scale
    EXPECT_NEAR(child->Position().y, 2, 1e-5f);
    EXPECT_EQ(tint->GetColor(), (Color{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_EQ(group->GetAlpha(), 0.1f);
    EXPECT_EQ(number, 9);
}

TEST_F(TweenFixture, FadeOfAColouredTargetChangesOnlyItsAlpha) {
    auto obj = scene.CreateObject("sprite");
    auto tint = obj->AddComponent<Tinted>();
    tint->SetColor({0.3f, 0.5f, 0.7f, 1});
    tweens.FadeTo(Handle<Tinted>(tint), 0, 0.2f).SetEase(Ease::Linear);
    Frame(0.1f);
    // Half of the 0.2 s has passed, so alpha is halfway from 1 to 0.
    EXPECT_NEAR(tint->GetColor().a, 0.5f, 1e-5f);
    EXPECT_EQ(tint->GetColor().r, 0.3f);
    Frame(0.1f);
    EXPECT_EQ(tint->GetColor(), (Color{0.3f, 0.5f, 0.7f, 0}));
}

TEST_F(TweenFixture, RotationTakesTheShortestWay) {
    // The difference is wrapped to at most half a turn. From 350 to 10 it is -340, which becomes
    // +20, so halfway is 360. From 720 to 30 it is -690, which becomes +30 after two full turns,
    // so halfway is 735.
    struct Case {
        float from, to, halfway;
    } cases[] = {{350, 10, 360}, {10, 350, 0}, {0, 90, 45}, {-170, 170, -180}, {720, 30, 735}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        auto obj = scene.CreateObject("dial");
        obj->SetLocalRotationZ(c.from);
        tweens.RotateTo(obj, c.to, 1).SetEase(Ease::Linear);
        Frame(0.5f);
        EXPECT_NEAR(obj->LocalRotationZ(), c.halfway, 1e-3f);
        Frame(0.5f);
        // The angle asked for is written at the end, not the running one: the first case would
        // otherwise stop at 370.
        EXPECT_EQ(obj->LocalRotationZ(), c.to);
    }
}

TEST_F(TweenFixture, TweenDiesWithItsTargetWithoutCompleting) {
    auto obj = scene.CreateObject("door");
    auto tint = obj->AddComponent<Tinted>();
    bool moveDone = false, colorDone = false, valueDone = false;
    int steps = 0;
    tweens.MoveLocalTo(obj, {10, 0, 0}, 1).OnComplete([&] { moveDone = true; });
    tweens.ColorTo(Handle<Tinted>(tint), Color{0, 0, 0, 0}, 1).OnComplete([&] { colorDone = true; });
    // Owned by the component, not its object, so the three tweens cover a handle to each and a
    // setter that is a plain callback.
    tweens.ValueTo(tint->Self(), 0, 1, 1, [&](float) { ++steps; }).OnComplete([&] { valueDone = true; });
    Frame(0.25f);
    int stepsBefore = steps;

    scene.Destroy(*obj);
    scene.ProcessDestroyed();
    tint.reset();
    obj.reset(); // the objects are freed: nothing may touch them now
    // Two seconds, twice the duration, so each tween would have completed had it lived on.
    Frames(8, 0.25f);

    EXPECT_FALSE(moveDone);
    EXPECT_FALSE(colorDone);
    EXPECT_FALSE(valueDone);
    EXPECT_EQ(steps, stepsBefore);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenFixture, DestroyingAComponentStopsOnlyItsTweens) {
    auto obj = scene.CreateObject("lamp");
    auto tint = obj->AddComponent<Tinted>();
    bool colorDone = false, moveDone = false;
    tweens.ColorTo(Handle<Tinted>(tint), Color{0, 0, 0, 1}, 0.5f).OnComplete([&] { colorDone = true; });
    tweens.MoveLocalTo(obj, {1, 1, 0}, 0.5f).OnComplete([&] { moveDone = true; });
    Frame(0.1f);
    // Only marks the component; it is removed at the end of the next Frame, long before the 0.5 s
    // are over. The object stays, and so does its own tween.
    scene.Destroy(*tint);
    Frames(10, 0.1f);
    EXPECT_FALSE(colorDone);
    EXPECT_TRUE(moveDone);
}

TEST_F(TweenFixture, KillStopsWithoutCompletionOrJumpsToTheEnd) {
    auto obj = scene.CreateObject("pin");
    int done = 0;
    auto a = tweens.MoveLocalTo(obj, {4, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Frame(0.5f);
    EXPECT_TRUE(tweens.IsActive(a));
    EXPECT_TRUE(tweens.Kill(a));
    EXPECT_FALSE(tweens.IsActive(a));
    // The result tells whether there was a tween to stop, so a second call is harmless and returns
    // false.
    EXPECT_FALSE(tweens.Kill(a));
    Frames(4, 0.5f);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(obj->LocalPosition().x, 2, 1e-5f); // stays where it was stopped

    auto b = tweens.MoveLocalTo(obj, {9, 0, 0}, 1).OnComplete([&] { ++done; });
    Frame(0.1f);
    // Completing writes the final value and runs the callback inside Kill, without waiting for a
    // frame. The later Frame shows that it does not run again.
    EXPECT_TRUE(tweens.Kill(b, /*complete=*/true));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(obj->LocalPosition().x, 9);
    Frame(1);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenFixture, KillAllStopsTheTargetsTweensAndThoseOfItsComponents) {
    auto a = scene.CreateObject("a");
    auto tint = a->AddComponent<Tinted>();
    auto b = scene.CreateObject("b");
    int done = 0;
    tweens.MoveLocalTo(a, {1, 0, 0}, 1).OnComplete([&] { ++done; });
    tweens.ColorTo(Handle<Tinted>(tint), Color{0, 0, 0, 0}, 1).OnComplete([&] { ++done; });
    // Adds 10 where the others add 1, so a total of 10 proves that b's tween finished and neither
    // of a's did.
    tweens.MoveLocalTo(b, {1, 0, 0}, 1).OnComplete([&] { done += 10; });
    EXPECT_EQ(tweens.KillAll(*a), 2);
    Frames(3, 0.5f);
    EXPECT_EQ(done, 10);

    tweens.ColorTo(Handle<Tinted>(tint), Color{0, 0, 0, 0}, 1);
    tweens.MoveLocalTo(a, {2, 0, 0}, 1);
    EXPECT_EQ(tweens.KillAll(*tint), 1) << "a component's KillAll leaves its object's own tweens";
}

TEST_F(TweenFixture, GameTimeStopsWithTheTimeScaleRealTimeDoesNot) {
    auto obj = scene.CreateObject("fade");
    float game = 0, real = 0;
    tweens.ValueTo(obj, 0, 1, 1, [&](float v) { game = v; }).SetEase(Ease::Linear);
    tweens.ValueTo(obj, 0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetRealTime();
    // Set after both tweens are made: the scale matters at each step, not at creation.
    clock.SetTimeScale(0);
    Frame(0.5f);
    EXPECT_EQ(game, 0);
    EXPECT_NEAR(real, 0.5f, 1e-6f);
    clock.SetTimeScale(1);
    Frame(0.5f);
    EXPECT_NEAR(game, 0.5f, 1e-6f);
    EXPECT_EQ(real, 1);
}

TEST_F(TweenFixture, DelayAndLoops) {
    auto obj = scene.CreateObject("blink");
    // A value the tween cannot produce, so any call of the setter shows.
    float v = -1;
    int done = 0;
    tweens.ValueTo(obj, 0, 1, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
        ++done;
    });
    Frame(0.25f);
    EXPECT_EQ(v, -1) << "nothing happens during the delay";
    Frame(0.5f); // 0.25 s past the delay
    EXPECT_NEAR(v, 0.25f, 1e-6f);
    // Runs to 1.75 s, past the end at 0.5 + 1 = 1.5 s; the overshoot must not carry the value
    // beyond 1.
    Frame(1);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(done, 1);

    float y = -1;
    done = 0;
    tweens.ValueTo(obj, 0, 1, 1, [&](float x) { y = x; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] {
        ++done;
    });
    Frame(0.5f);
    EXPECT_NEAR(y, 0.5f, 1e-6f);
    // 1.25 s in total is 0.25 into the backward cycle, so the value is 1 - 0.25 = 0.75.
    Frame(0.75f); // in the second, backward cycle
    EXPECT_NEAR(y, 0.75f, 1e-6f);
    Frame(1);
    EXPECT_EQ(y, 0) << "an even number of yoyo cycles ends at the start";
    EXPECT_EQ(done, 1);

    int forever = 0;
    // A count of -1 repeats without end. Each frame here spans a whole cycle, and the setter still
    // runs once per frame.
    auto id = tweens.ValueTo(obj, 0, 1, 0.1f, [&](float) { ++forever; }).SetLoops(-1);
    Frames(50, 0.1f);
    EXPECT_TRUE(tweens.IsActive(id));
    EXPECT_EQ(forever, 50);
}

TEST_F(TweenFixture, StartValueIsTakenWhenTheTweenStarts) {
    auto obj = scene.CreateObject("o");
    tweens.MoveLocalTo(obj, {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(1);
    obj->SetLocalPosition({6, 0, 0}); // moved before the tween starts
    Frame(1.5f);
    // Half of the way from 6 to 10. A start taken at creation would have been 0 and given 5.
    EXPECT_NEAR(obj->LocalPosition().x, 8, 1e-5f);
}

TEST_F(TweenFixture, CurveEasingAndChainedTweensFromCompletions) {
    auto obj = scene.CreateObject("o");
    // A there-and-back curve: the value goes to the target and returns.
    AnimationCurve back({{0, 0}, {0.5f, 1}, {1, 0}});
    int chainedSteps = 0;
    bool chainDone = false;
    // This curve ends at 0, so the finished tween rests on its start, not its target: the exact
    // landing has to follow the easing's end value. The completion adds a tween while Advance is
    // still running, so the list of tweens has to cope with growing during a step.
    tweens.MoveLocalTo(obj, {2, 0, 0}, 1).SetEase(back).OnComplete([&] {
        tweens.ValueTo(obj, 0, 1, 0.5f, [&](float) { ++chainedSteps; }).OnComplete([&] { chainDone = true; });
    });
    Frame(0.5f);
    EXPECT_NEAR(obj->LocalPosition().x, 2, 1e-5f);
    Frame(0.5f);
    EXPECT_EQ(obj->LocalPosition().x, 0);
    EXPECT_EQ(chainedSteps, 0) << "a tween made during Advance starts on the next frame";
    Frame(0.25f);
    EXPECT_EQ(chainedSteps, 1);
    Frame(0.25f);
    EXPECT_TRUE(chainDone);
}

TEST_F(TweenFixture, ZeroDurationAndOwnerlessTweens) {
    auto obj = scene.CreateObject("o");
    bool done = false;
    // With no duration there is no fraction to compute; the first step must go straight to the end
    // and complete.
    tweens.ScaleTo(obj, Vec3{2, 3, 1}, 0).OnComplete([&] { done = true; });
    EXPECT_FALSE(done) << "nothing runs before the next step";
    Frame(0.01f);
    EXPECT_TRUE(done);
    EXPECT_EQ(obj->LocalScale(), (Vec3{2, 3, 1}));

    float v = 0;
    bool free = false;
    int runSteps = 0;
    // Without an owner nothing but completion or a kill ends the tween, so the captured locals
    // have to outlive it.
    tweens.ValueTo(1, 5, 0.2f, [&](float x) { v = x; }).OnComplete([&] { free = true; });
    tweens.Run(0.2f, [&](float) { ++runSteps; });
    Frames(2, 0.1f);
    EXPECT_TRUE(free);
    EXPECT_EQ(v, 5);
    EXPECT_EQ(runSteps, 2);
    EXPECT_EQ(tweens.Count(), 0);

    // An owner that is already gone (here a handle converted from a destroyed object) is no owner
    // at all: the tween never runs, so its setter cannot touch what is gone.
    auto gone = scene.CreateObject("gone");
    Handle<GameObject> goneHandle(gone);
    scene.Destroy(*gone);
    scene.ProcessDestroyed();
    bool touched = false;
    tweens.ValueTo(Handle<Object>(goneHandle), 0, 1, 0.1f, [&](float) { touched = true; });
    tweens.Run(Handle<Object>(goneHandle), 0.1f, [&](float) { touched = true; });
    // A handle that was never set is treated like one whose target has died.
    tweens.ColorTo(Handle<Tinted>(), Color{}, 0.1f);
    Frames(2, 0.1f);
    EXPECT_FALSE(touched);
    EXPECT_EQ(tweens.Count(), 0);
}

TEST_F(TweenFixture, AThrowingCompletionDoesNotStopOtherTweens) {
    auto obj = scene.CreateObject("o");
    auto sink = Log::SetSink(nullptr);
    bool second = false;
    tweens.ValueTo(obj, 0, 1, 0.1f, [](float) {}).OnComplete([] { throw std::runtime_error("boom"); });
    // Made after the throwing one, so an exception leaving Advance would keep this completion from
    // running.
    tweens.ValueTo(obj, 0, 1, 0.1f, [](float) {}).OnComplete([&] { second = true; });
    Frame(0.2f);
    // Restored before the check, so the log works again for whatever runs next.
    Log::SetSink(sink);
    EXPECT_TRUE(second);
}
