/*
 * Checks the arithmetic behind tweens: named eases that map an elapsed fraction to progress, keyed
 * curves with Hermite interpolation between keys, and Easing, which wraps either of them. No scene
 * or clock is involved, as each result depends on the argument and the chosen ease or keys. End
 * points are compared exactly, because a finished tween has to land on its target; values in
 * between get a tolerance.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include "platform/core/Math.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Easing.h"

using namespace Platform;

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Relies on the eases being numbered from 0 without gaps and on InOutBounce being the last;
    // one added after it would go untested.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        Ease e = static_cast<Ease>(i);
        SCOPED_TRACE(ToString(e));
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        // Outside [0, 1] the ends hold.
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.5f), 1.0f);
        // The name round-trips.
        ASSERT_TRUE(ParseEase(ToString(e)).has_value());
        EXPECT_EQ(*ParseEase(ToString(e)), e);
    }
    // Matching is case-sensitive, and an unknown name gives an empty optional, not a default ease.
    EXPECT_FALSE(ParseEase("outquad").has_value());
}

TEST(TweenEase, KnownMidpoints) {
    // The values follow from the usual formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // InExpo at 0.5 is 2 to the power -5 = 0.03125, and InBounce mirrors OutBounce: 1 - 0.765625 =
    // 0.234375.
    struct Case {
        Ease ease;
        float t;
        float expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},  {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.5f, 0.5f},    {Ease::InSine, 0.5f, 1 - std::cos(kPi / 4)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4)}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutExpo, 0.5f, 0.96875f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(ToString(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
    // OutBack overshoots before settling; InBack dips below zero first.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
    // Monotonic eases never go backwards.
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutCubic, Ease::InOutSine}) {
        // These eases are 0 at the start, so the first sample is held to that as well.
        float prev = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = EaseValue(e, i / 100.0f);
            EXPECT_GE(v, prev) << ToString(e) << " at " << i;
            prev = v;
        }
    }
}

TEST(AnimationCurveTest, ReadsKeyValuesAtKeys) {
    // A key is time, value, arriving slope, leaving slope. The slopes here differ widely to show
    // that they have no effect at the key itself.
    AnimationCurve c({{0, 1, 0, 3}, {0.5f, -2, 1, 1}, {2, 7, -4, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(0), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), -2);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 7);
}

TEST(AnimationCurveTest, HermiteBetweenKeysMatchesHandComputedValues) {
    // (1, 1) leaving with slope 2, (3, 2) arriving with slope -1; at t = 1.5 (s = 0.25):
    // h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875, dt = 2
    // 0.84375*1 + 0.140625*2*2 + 0.15625*2 + (-0.046875)*2*(-1) = 1.8125
    AnimationCurve a({{1, 1, 0, 2}, {3, 2, -1, 0}});
    EXPECT_NEAR(a.Evaluate(1.5f), 1.8125f, 1e-6f);

    // (0, 0) flat, (2, 4) arriving with slope 6; at t = 1: 0.5*4 - 0.125*2*6 = 0.5
    AnimationCurve b({{0, 0, 0, 0}, {2, 4, 6, 0}});
    EXPECT_NEAR(b.Evaluate(1), 0.5f, 1e-6f);

    // Three flat keys 0, 1, 0: the right segment is picked on each side of the middle key.
    AnimationCurve hill({{0, 0}, {1, 1}, {2, 0}});
    // Slopes left out are 0, so the rise is 3s^2 - 2s^3: at s = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625. The fall mirrors it at 1.75.
    EXPECT_NEAR(hill.Evaluate(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(hill.Evaluate(1.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(hill.Evaluate(1.75f), 0.15625f, 1e-6f);
}

TEST(AnimationCurveTest, ClampsOutsideTheKeyedRange) {
    AnimationCurve c({{0.2f, 3, 5, 5}, {0.8f, -1, 5, 5}});
    // The end value holds; the slope of 5 is not carried on beyond the keys.
    EXPECT_EQ(c.Evaluate(-10), 3);
    EXPECT_EQ(c.Evaluate(0.2f), 3);
    EXPECT_EQ(c.Evaluate(0.9f), -1);
    EXPECT_EQ(c.Evaluate(1e9f), -1);
    // NaN compares false with everything, so range checks alone can let it slip through to the
    // segment search; it has to read as the first key.
    EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3);

    // No keys give 0, and a single key gives its value at every time.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_EQ(AnimationCurve({{1, 4}}).Evaluate(-3), 4);
    EXPECT_EQ(AnimationCurve({{1, 4}}).Evaluate(3), 4);
}

TEST(AnimationCurveTest, SortsKeysAndBuildsStandardShapes) {
    AnimationCurve unsorted({{1, 1}, {0, 0}});
    EXPECT_FLOAT_EQ(unsorted.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(unsorted.Keys().front().time, 0);

    auto line = AnimationCurve::Linear(0, 0, 1, 1);
    for (float t : {0.0f, 0.1f, 0.37f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(line.Evaluate(t), t, 1e-6f);
    // The slope is (0 - 10) / (4 - 2) = -5, so one second after the first key the value is 10 - 5
    // = 5.
    auto line2 = AnimationCurve::Linear(2, 10, 4, 0);
    EXPECT_NEAR(line2.Evaluate(3), 5, 1e-5f);

    auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    // With flat ends the curve reads 3 * 0.01 - 2 * 0.001 = 0.028 here.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f); // slow start
    EXPECT_GT(ease.Evaluate(0.9f), 0.9f); // slow finish

    AnimationCurve c;
    // AddKey returns the index at which the key lands in time order: time 0 goes in front of time
    // 1 and gets 0 again, while time 2 goes to the end.
    EXPECT_EQ(c.AddKey({1, 1}), 0);
    EXPECT_EQ(c.AddKey({0, 0}), 0);
    EXPECT_EQ(c.AddKey({2, 5}), 2);
    EXPECT_EQ(c.Length(), 3);
}

TEST(AnimationCurveTest, InfiniteTangentHoldsTheEarlierValue) {
    const float inf = std::numeric_limits<float>::infinity();
    // Put into the Hermite formula, an infinite slope would give infinity or NaN, so such a
    // segment has to be handled apart. The later value takes over exactly at its own key.
    AnimationCurve step({{0, 0, 0, inf}, {1, 1, inf, 0}});
    EXPECT_EQ(step.Evaluate(0.5f), 0);
    EXPECT_EQ(step.Evaluate(0.999f), 0);
    EXPECT_EQ(step.Evaluate(1), 1);
}

TEST(TweenEasing, CurveEasingReadsTheCurveAtTheElapsedFraction) {
    Easing byCurve(AnimationCurve({{0, 0, 0, 0}, {0.5f, 1}, {1, 0}}));
    EXPECT_TRUE(byCurve.IsCurve());
    EXPECT_FLOAT_EQ(byCurve(0.5f), 1);
    EXPECT_FLOAT_EQ(byCurve(2), 0); // clamped to the fraction 1

    Easing none(AnimationCurve{}); // an empty curve means "no curve": the default ease
    EXPECT_FALSE(none.IsCurve());
    EXPECT_FLOAT_EQ(none(0.5f), EaseValue(kDefaultEase, 0.5f));
    // An Easing built from nothing behaves like one built from an empty curve.
    EXPECT_FLOAT_EQ(Easing()(0.5f), EaseValue(kDefaultEase, 0.5f));
}
