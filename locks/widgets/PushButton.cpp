/*
 * Registers the immediate button under its scene name, on top of the shared Button entry.
 */
#include "locks/widgets/PushButton.h"
#include "platform/serial/Registry.h"

namespace Vaultry::Widgets {

void PushButton::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<PushButton>("PushButton").Base<Button>(registry);
}

} // namespace Vaultry::Widgets
