#pragma once
#include "platform/assets/Assets.h"
#include "platform/serial/Registry.h"

namespace Vaultry::App {

// Registers the engine's own components for scene files: sprite renderers, colliders and the
// widget kit. Sprite fields are resource paths, loaded (and so checked) through assets.
void RegisterPlatformComponents(Platform::ComponentRegistry& registry, Platform::Assets& assets);

} // namespace Vaultry::App
