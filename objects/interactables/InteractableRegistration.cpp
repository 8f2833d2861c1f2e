/*
 * Makes the interactable components known to the scene registry by calling the RegisterType of
 * each; a new component type needs its own call here.
 */
#include "objects/interactables/InteractableRegistration.h"
#include "objects/interactables/Button.h"
#include "objects/interactables/ButtonActivator.h"
#include "objects/interactables/ItemInput.h"
#include "objects/interactables/ItemInstance.h"
#include "objects/interactables/QuestButton.h"
#include "objects/interactables/TapResponse.h"

namespace Tessel {

void RegisterInteractableComponents(Platform::ComponentRegistry& registry) {
    Components::ItemInstance::RegisterType(registry);
    Components::ItemInput::RegisterType(registry);
    Components::Button::RegisterType(registry);
    // Unlike the others here, it does not build on AbstractInteractable and registers its own
    // priority field.
    Components::ButtonActivator::RegisterType(registry);
    Vaultry::Components::QuestButton::RegisterType(registry);
    Components::TapResponse::RegisterType(registry);
}

} // namespace Tessel
