/*
 * Answers a tap with a signal carrying the object, a sound path and a highlight flag, the last two
 * set in the scene.
 */
#include "objects/interactables/TapResponse.h"
#include "platform/serial/Registry.h"
#include <nlohmann/json.hpp>

namespace Tessel::Components {

void TapResponse::Interact() { Answer(Signals::OnPlainTap{gameObject().Self(), _sound, _highlight}); }

void TapResponse::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<TapResponse>("TapResponse")
        .Base<AbstractInteractable>(registry)
        .Field("_sound",
               [](TapResponse& t, const nlohmann::json& j, Platform::LoadContext& ctx) {
                   // Tested before the conversion, so the message names the JSON type found
                   // instead of the library raising its own type error.
                   if (!j.is_string()) ctx.Fail("expected a sound path, got " + Platform::JsonTypeName(j));
                   t._sound = j.get<std::string>();
                   // An empty path skips the resource check.
                   if (!t._sound.empty()) ctx.Check("sound", t._sound);
               })
        .Field("_highlight", &TapResponse::_highlight)
        .Op("Interact", &TapResponse::Interact);
}

} // namespace Tessel::Components
