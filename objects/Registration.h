#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Tessel {

// Every scene type of the room object model (values, input, interactables, state logic), base
// types before the types derived from them.
void RegisterObjectsComponents(Platform::ComponentRegistry& registry);

} // namespace Tessel
