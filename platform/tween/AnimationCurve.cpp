/*
 * Evaluates keyframed curves by finding the segment around a time and blending its two end values
 * and slopes. The constructor and AddKey keep the keys sorted by time, which the binary searches
 * depend on.
 */
#include "platform/tween/AnimationCurve.h"
#include <algorithm>
#include <cmath>

namespace Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Keys at the same time would divide by zero, so they get a flat slope. From (0, 0) to (2, 1)
    // the slope is 0.5.
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({Keyframe(t0, value, 0, 0), Keyframe(t1, value, 0, 0)});
}

int AnimationCurve::AddKey(Keyframe key) {
    // The new key goes after existing keys of the same time, matching the stable sort in the
    // constructor.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    it = _keys.insert(it, key);
    return static_cast<int>(it - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    // NaN fails both range tests below and would send the search to end(), which must not be
    // dereferenced.
    if (std::isnan(time)) return _keys.front().value;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;

    // First key strictly after time; the segment is [k0, k1] with k0.time <= time < k1.time.
    auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;

    // Slopes are per time unit while s runs from 0 to 1, hence the factor dt on the tangents. With
    // flat ends from 0 to 10, s = 0.25 gives h01 = 0.15625 and a value of 1.5625.
    float s = (time - k0.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace Platform
