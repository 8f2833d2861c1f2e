#pragma once
#include "platform/serial/Registry.h"
#include "platform/tween/AnimationCurve.h"

namespace Platform {

// An authored curve in a scene file: its keys, in any order, each either
//   [time, value] or [time, value, inTangent, outTangent]
// or {"time": t, "value": v, "inTangent": a, "outTangent": b} (tangents optional, 0 when left out).
// A tangent may be "Infinity" or "-Infinity": the segment it touches holds the earlier key's value.
// [] is a curve without keys.
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx);
};

} // namespace Platform
