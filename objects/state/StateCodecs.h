#pragma once
#include "objects/state/CurveCodec.h"
#include "objects/state/SpriteField.h"
#include "objects/state/Threshold.h"
#include "platform/serial/Registry.h"

namespace Platform {

// A threshold: {"_from": 0.99, "_to": 1, "_including": true, "_curve": [keys]}; every member is
// optional (the defaults apply) and the band ends lie in 0..1.
template <>
struct FieldCodec<Tessel::Threshold> {
    static void Read(const nlohmann::json& j, Tessel::Threshold& out, LoadContext& ctx);
};

// A logic operator by name ("And", "Or", "Xor") or number (0, 1, 2).
template <>
struct FieldCodec<Tessel::LogicOperator> {
    static void Read(const nlohmann::json& j, Tessel::LogicOperator& out, LoadContext& ctx);
};

// A sprite by resource path, or null for none. The path is checked as a "sprite" where the
// loader has such a check installed.
template <>
struct FieldCodec<Tessel::SpriteField> {
    static void Read(const nlohmann::json& j, Tessel::SpriteField& out, LoadContext& ctx);
};

} // namespace Platform
