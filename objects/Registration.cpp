#include "objects/Registration.h"
#include "objects/state/Registration.h"
#include "objects/input/InputRegistration.h"
#include "objects/interactables/InteractableRegistration.h"
#include "objects/values/ValueTypes.h"

namespace Tessel {

void RegisterObjectsComponents(Platform::ComponentRegistry& registry) {
    // Values come first: every other type here derives from AbstractValue.
    RegisterValueTypes(registry);
    RegisterInputComponents(registry);
    RegisterInteractableComponents(registry);
    // State logic and state-driven visuals.
    ::RegisterStateComponents(registry);
}

} // namespace Tessel
