/*
 * Registers AbstractValue before ValueCache, because the latter's registration refers to it as its
 * base.
 */
#include "objects/values/ValueTypes.h"
#include "objects/values/ValueCache.h"

namespace Tessel {

void RegisterValueTypes(Platform::ComponentRegistry& registry) {
    AbstractValue::RegisterType(registry);
    Components::ValueCache::RegisterType(registry);
}

} // namespace Tessel
