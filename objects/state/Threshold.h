#pragma once
#include <cstdint>
#include "platform/tween/AnimationCurve.h"

namespace Tessel {

// The condition the state components test a value against: the value, passed through a curve,
// must lie inside the band [from, to] (or outside it, when not including). The default band
// holds for values from 0.99 to 1.
//
// A curve without keys is the straight line through (0, 0) and (1, 1), continued on both sides:
// the value is tested as it is. Authored curves are read with the game's curve evaluator and
// hold their end values outside their keys.
class Threshold {
public:
    Threshold() = default;
    Threshold(float from, float to, bool including = true, Platform::AnimationCurve curve = {})
        : _from(from), _to(to), _including(including), _curve(std::move(curve)) {}

    // The curve's reading of value lies in the band (including), or outside it (not including).
    bool In(double value) const;
    bool Out(double value) const { return !In(value); }
    // The raw value lies in the band; neither the curve nor the including switch apply.
    bool Between(double value) const;
    // The band is at least value wide.
    bool Epsilon(double value) const;
    // The curve's reading of value (the value itself without an authored curve).
    float Apply(double value) const;

    float From() const { return _from; }
    float To() const { return _to; }
    bool Including() const { return _including; }
    const Platform::AnimationCurve& Curve() const { return _curve; }

    float _from = 0.99f;
    float _to = 1.0f;
    bool _including = true;
    Platform::AnimationCurve _curve;
};

enum class LogicOperator : std::int32_t {
    And = 0,
    Or = 1,
    Xor = 2,
};

} // namespace Tessel
