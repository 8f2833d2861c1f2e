#pragma once
#include <memory>
#include "platform/core/JsonText.h"
#include <nlohmann/json.hpp>
#include "backpack/things/Items.h"
#include "platform/serial/Registry.h"
#include "platform/serial/SceneLoader.h"

namespace Platform {

// A ThingType field in a scene file: the identifier text ("key_brass") or the record {"_uid": text}.
// The value goes through the loader's "thing" check, if one is installed.
template <>
struct FieldCodec<Backpack::ThingType> {
    static void Read(const nlohmann::json& j, Backpack::ThingType& out, LoadContext& ctx) {
        const nlohmann::json* text = &j;
        if (j.is_object()) {
            if (j.size() != 1 || !j.contains("_uid")) ctx.Fail("expected {\"_uid\": text}, got " + JsonText(j));
            text = &j["_uid"];
        }
        if (!text->is_string()) ctx.Fail("expected a thing identifier, got " + JsonTypeName(*text));
        out = Backpack::ThingType(text->get<std::string>());
        ctx.Check("thing", out.Uid());
    }
};

} // namespace Platform

namespace Backpack {

// Makes scene files that name a thing missing from the catalogue fail to load ("null" is allowed:
// it stands for no thing).
inline void InstallCatalogueCheck(Platform::SceneLoader& loader, std::shared_ptr<const Items> items) {
    loader.SetCheck("thing", [items](const std::string& uid, Platform::LoadContext& ctx) {
        if (uid != Item::None.Uid() && !items->Get(ThingType(uid)))
            ctx.Fail("the thing \"" + uid + "\" is not in the catalogue");
    });
}

} // namespace Backpack
