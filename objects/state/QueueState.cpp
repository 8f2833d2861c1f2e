/*
 * Decides whether a sprite sequence may enter this state, and ties its value, sprite and links to
 * scene loading.
 */
#include "objects/state/QueueState.h"
#include "objects/state/StateCodecs.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

bool QueueState::In() const {
    auto condition = _condition.Lock();
    if (!condition) return true;
    // With the default band and no curve, a condition value of 1 passes and 0 does not.
    return _threshold.In(condition->Value());
}

void QueueState::Inject(Platform::Container& container) {
    // The value is announced first, so a sprite that fails to load raises after the signal has
    // gone out.
    AbstractValue::Inject(container);
    _sprite.Resolve(container, gameObject());
}

void QueueState::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<QueueState>("QueueState")
        .Base<AbstractValue>(registry)
        .Field("_value", &QueueState::_value)
        .Field("Sprite", &QueueState::_sprite)
        .Field("Condition", &QueueState::_condition)
        .Field("_threshold", &QueueState::_threshold)
        .Field("Next", &QueueState::_next)
        .Op("SetValue", &QueueState::SetValue);
}

} // namespace Tessel::Components
