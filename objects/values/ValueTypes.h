#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Tessel {

// Registers the scene types of room values: "AbstractValue", then "ValueCache".
void RegisterValueTypes(Platform::ComponentRegistry& registry);

} // namespace Tessel
