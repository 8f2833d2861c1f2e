#pragma once

namespace Platform {
class ComponentRegistry;
}

namespace Tessel {

// Scene types of the interactable components: "ItemInstance", "ItemInput", "Button",
// "ButtonActivator", "QuestButton". The value and input types must already be registered.
void RegisterInteractableComponents(Platform::ComponentRegistry& registry);

} // namespace Tessel
