#pragma once
#include <optional>
#include <string_view>

namespace Platform {

// The standard easing functions: each maps elapsed fraction t in [0, 1] to progress, with
// exactly 0 at t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot in between).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Used wherever a tween is given no easing: a gentle deceleration that reads well for moves,
// scales and fades alike.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at t; t is clamped to [0, 1].
float EaseValue(Ease ease, float t);

// "OutQuad" <-> Ease::OutQuad (exact, case-sensitive names as in the enum).
const char* ToString(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

} // namespace Platform
