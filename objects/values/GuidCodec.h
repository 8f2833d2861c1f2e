#pragma once
#include "objects/values/Guid.h"
#include "platform/core/JsonText.h"
#include "platform/serial/Registry.h"
#include <nlohmann/json.hpp>

namespace Platform {

// A Guid field in a scene file: the identifier text, or the record {"_value": text}.
template <>
struct FieldCodec<Tessel::Guid> {
    static void Read(const nlohmann::json& j, Tessel::Guid& out, LoadContext& ctx) {
        const nlohmann::json* text = &j;
        if (j.is_object()) {
            if (j.size() != 1 || !j.contains("_value")) ctx.Fail("expected {\"_value\": text}, got " + JsonText(j));
            text = &j["_value"];
        }
        if (!text->is_string()) ctx.Fail("expected an identifier text, got " + JsonTypeName(*text));
        out = Tessel::Guid(text->get<std::string>());
    }
};

} // namespace Platform
