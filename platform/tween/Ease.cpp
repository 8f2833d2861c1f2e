/*
 * Turns an elapsed fraction into eased progress and converts eases to and from their names.
 * EaseValue settles the two ends itself and passes only fractions strictly between 0 and 1 to Raw,
 * whose formulas may miss 0 or 1 slightly at the ends. The name table is indexed by the enum's
 * value, so the two must stay in the same order.
 */
#include "platform/tween/Ease.h"
#include <cmath>
#include "platform/core/Math.h"

namespace Platform {

namespace {

// Sets how far the Back eases overshoot; with this value InBack dips to about -0.1 before rising.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas with the same curvature. As n equals d * d, the first reaches exactly 1 at t =
// 1/d; each later one is shifted to its own low point (0.75, 0.9375, 0.984375) and meets its
// neighbour at 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Raw(Ease e, float t) {
    using std::pow;
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The InOut power eases mirror their first half: t = 0.25 gives 0.125, and t = 0.75 gives 1 -
    // 0.5 * 0.5 / 2 = 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return pow(t, 4.0f);
    case Ease::OutQuart: return 1 - pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * pow(t, 4.0f) : 1 - pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return pow(t, 5.0f);
    case Ease::OutQuint: return 1 - pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * pow(t, 5.0f) : 1 - pow(-2 * t + 2, 5.0f) / 2;
    // At t = 0 this would be 2^-10, about 0.001, so the exact 0 comes from EaseValue.
    case Ease::InExpo: return pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - pow(2.0f, -10 * t);
    case Ease::InOutExpo:
        return t < 0.5f ? pow(2.0f, 20 * t - 10) / 2 : (2 - pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                        : (std::sqrt(1 - pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: return 1 + (kBack + 1) * pow(t - 1, 3.0f) + kBack * pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                        : (pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (2 * t - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic: {
        constexpr float c = 2 * kPi / 3;
        // The swing doubles with every 0.1 of t, and the sine repeats every 0.3.
        return -pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * c);
    }
    case Ease::OutElastic: {
        constexpr float c = 2 * kPi / 3;
        return pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
    }
    case Ease::InOutElastic: {
        constexpr float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : (pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half runs a whole bounce at double speed and half height: t = 0.25 reads OutBounce(0.5)
    // = 0.765625 and returns about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enum, which then acts as Linear, the name ToString gives
    // it.
    return t;
}

constexpr const char* kNames[] = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};
constexpr int kCount = sizeof(kNames) / sizeof(kNames[0]);
// Checks the count, not the order, and relies on InOutBounce staying the last enumerator.
static_assert(kCount == static_cast<int>(Ease::InOutBounce) + 1, "every ease needs a name");

} // namespace

float EaseValue(Ease ease, float t) {
    if (!(t > 0)) return 0; // also catches NaN
    if (t >= 1) return 1;
    return Raw(ease, t);
}

const char* ToString(Ease ease) {
    int i = static_cast<int>(ease);
    return i >= 0 && i < kCount ? kNames[i] : "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (int i = 0; i < kCount; ++i)
        if (name == kNames[i]) return static_cast<Ease>(i);
    return std::nullopt;
}

} // namespace Platform
