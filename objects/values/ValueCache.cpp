/*
 * Describes ValueCache to the component registry: its base, its own field and the operation that
 * sets it.
 */
#include "objects/values/ValueCache.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

void ValueCache::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<ValueCache>("ValueCache")
        .Base<AbstractValue>(registry)
        .Field("_value", &ValueCache::_value)
        .Op("SetValue", &ValueCache::SetValue);
}

} // namespace Tessel::Components
