#pragma once
#include <vector>

namespace Platform {

// One key of a curve: the value at a time and the slopes (value per time unit) on its two sides.
// An infinite tangent on either side of a segment holds the earlier key's value over the segment
// (a step).
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v, float in = 0, float out = 0)
        : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr bool operator==(const Keyframe&) const = default;
};

// An authored curve: keyframes joined by cubic Hermite segments. Outside the keyed range the
// curve holds its end values; a curve with no keys reads 0 everywhere. The one evaluator for
// every curve of the game (easing curves, thresholds, wave shapes).
class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time (keys at equal times keep their order).
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // The straight line through (t0, v0) and (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // From (t0, v0) to (t1, v1) with flat ends: slow start, slow finish.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    // Inserts in time order; returns the index of the new key.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    bool Empty() const { return _keys.empty(); }

    bool operator==(const AnimationCurve&) const = default;

private:
    std::vector<Keyframe> _keys;
};

} // namespace Platform
