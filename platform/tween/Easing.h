#pragma once
#include <optional>
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace Platform {

// How a tween turns elapsed fraction into progress: a standard ease, or an authored curve read at
// the elapsed fraction (0 at the start, 1 at the end). A curve without keys counts as no curve
// given, so the default ease applies.
class Easing {
public:
    Easing() = default;
    Easing(Ease ease) : _ease(ease) {}
    Easing(AnimationCurve curve) {
        if (!curve.Empty()) _curve = std::move(curve);
    }

    float operator()(float t) const {
        if (_curve) return _curve->Evaluate(t < 0 ? 0 : (t > 1 ? 1 : t));
        return EaseValue(_ease, t);
    }
    bool IsCurve() const { return _curve.has_value(); }
    Ease GetEase() const { return _ease; }
    const AnimationCurve* Curve() const { return _curve ? &*_curve : nullptr; }

private:
    Ease _ease = kDefaultEase;
    std::optional<AnimationCurve> _curve;
};

} // namespace Platform
