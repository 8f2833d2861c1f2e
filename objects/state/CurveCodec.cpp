/*
 * Reads an animation curve from a JSON list of keys. Read hands each entry to ReadKey, which
 * accepts an array or an object, and ReadKey passes the numbers to Number for type and range
 * checks. The code relies on the context's Fail not returning: Number and ReadKey end in it
 * without a return value.
 */
#include "objects/state/CurveCodec.h"
#include "platform/core/JsonText.h"
#include <cmath>
#include <limits>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

namespace Platform {

namespace {

// The tangent flag also admits the two infinity strings. The what text names the place in a
// failure, such as "key 2 time".
float Number(const nlohmann::json& j, const std::string& what, LoadContext& ctx, bool tangent) {
    if (j.is_number()) {
        float v = j.get<float>();
        // Tested after narrowing to float: 1e39 is a valid JSON number but too large for a float.
        if (!std::isfinite(v)) ctx.Fail(what + " is out of range");
        return v;
    }
    if (tangent && j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    ctx.Fail(what + ": expected a number" + (tangent ? std::string(" or \"Infinity\"") : std::string()) + ", got " +
             JsonText(j));
}

// A tangent that is not given keeps the default of Keyframe.
Keyframe ReadKey(const nlohmann::json& k, const std::string& where, LoadContext& ctx) {
    Keyframe key;
    if (k.is_array()) {
        // [0, 1] and [0, 1, 0, 0] pass; three entries fail, so in this form the tangents come as a
        // pair, while the object form takes either one alone.
        if (k.size() != 2 && k.size() != 4)
            ctx.Fail(where + ": expected [time, value] or [time, value, inTangent, outTangent], got " + JsonText(k));
        key.time = Number(k[0], where + " time", ctx, false);
        key.value = Number(k[1], where + " value", ctx, false);
        if (k.size() == 4) {
            key.inTangent = Number(k[2], where + " inTangent", ctx, true);
            key.outTangent = Number(k[3], where + " outTangent", ctx, true);
        }
        return key;
    }
    if (k.is_object()) {
        // Runs before the test for required members, so a misspelt "tme" is reported by its name
        // and not as a missing "time".
        for (auto& [name, v] : k.items())
            if (name != "time" && name != "value" && name != "inTangent" && name != "outTangent")
                ctx.Fail(where + ": unknown member \"" + name + "\"");
        if (!k.contains("time") || !k.contains("value")) ctx.Fail(where + ": a key needs \"time\" and \"value\"");
        key.time = Number(k["time"], where + " time", ctx, false);
        key.value = Number(k["value"], where + " value", ctx, false);
        if (k.contains("inTangent")) key.inTangent = Number(k["inTangent"], where + " inTangent", ctx, true);
        if (k.contains("outTangent")) key.outTangent = Number(k["outTangent"], where + " outTangent", ctx, true);
        return key;
    }
    ctx.Fail(where + ": expected a key, got " + JsonTypeName(k));
}

} // namespace

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& out, LoadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected a list of curve keys, got " + JsonTypeName(j));
    std::vector<Keyframe> keys;
    keys.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) keys.push_back(ReadKey(j[i], "key " + std::to_string(i), ctx));
    // Assigned only once the whole list has been read, so a failing key leaves the old curve in
    // place. The keys are passed on in the order of the list.
    out = AnimationCurve(std::move(keys));
}

} // namespace Platform
