/*
 * Reads thresholds, logic operators and sprite paths from scene JSON, passing wrong types, unknown
 * members and out-of-range numbers to ctx.Fail. The code after a Fail call relies on it not
 * returning. Sprite paths are only checked and stored here; loading waits for
 * SpriteField::Resolve.
 */
#include "objects/state/StateCodecs.h"
#include "platform/core/JsonText.h"
#include <stdexcept>
#include <nlohmann/json.hpp>
#include "platform/assets/Assets.h"

namespace Platform {

void FieldCodec<Tessel::Threshold>::Read(const nlohmann::json& j, Tessel::Threshold& out, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a threshold {\"_from\", \"_to\", \"_including\", \"_curve\"}, got " + JsonTypeName(j));
    // Filled apart and moved to out at the end, so omitted members get the defaults instead of
    // what out held before, and a failed read leaves out unchanged.
    Tessel::Threshold t;
    std::string field = ctx.field;
    for (auto& [name, v] : j.items()) {
        ctx.field = field + "." + name;
        if (name == "_from" || name == "_to") {
            float f = 0;
            FieldCodec<float>::Read(v, f, ctx);
            // The negated range test also refuses NaN, for which both comparisons are false.
            if (!(f >= 0.0f && f <= 1.0f)) ctx.Fail("expected a number in 0..1, got " + JsonText(v));
            (name == "_from" ? t._from : t._to) = f;
        } else if (name == "_including") {
            FieldCodec<bool>::Read(v, t._including, ctx);
        } else if (name == "_curve") {
            FieldCodec<AnimationCurve>::Read(v, t._curve, ctx);
        } else {
            // Points back at the threshold itself, since the message already carries the unknown
            // name.
            ctx.field = field;
            ctx.Fail("unknown member \"" + name + "\" in a threshold");
        }
    }
    ctx.field = field;
    out = std::move(t);
}

void FieldCodec<Tessel::LogicOperator>::Read(const nlohmann::json& j, Tessel::LogicOperator& out, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s == "And") out = Tessel::LogicOperator::And;
        else if (s == "Or") out = Tessel::LogicOperator::Or;
        else if (s == "Xor") out = Tessel::LogicOperator::Xor;
        else ctx.Fail("expected \"And\", \"Or\" or \"Xor\", got \"" + s + "\"");
        return;
    }
    // A number written as 1.0 is a float to the JSON library, so it falls through to the last
    // Fail.
    if (j.is_number_integer()) {
        auto n = j.get<long long>();
        if (n < 0 || n > 2) ctx.Fail("expected 0 (And), 1 (Or) or 2 (Xor), got " + JsonText(j));
        out = static_cast<Tessel::LogicOperator>(n);
        return;
    }
    ctx.Fail("expected a logic operator (\"And\", \"Or\", \"Xor\"), got " + JsonTypeName(j));
}

void FieldCodec<Tessel::SpriteField>::Read(const nlohmann::json& j, Tessel::SpriteField& out, LoadContext& ctx) {
    // Cleared first, so null also drops a path or sprite the field held.
    out = {};
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a sprite path, got " + JsonTypeName(j));
    std::string path = j.get<std::string>();
    try {
        Assets::CheckPath(path);
    } catch (const std::invalid_argument& e) {
        ctx.Fail(e.what());
    }
    ctx.Check("sprite", path);
    out.path = std::move(path);
}

} // namespace Platform
