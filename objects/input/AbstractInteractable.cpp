#include "objects/input/AbstractInteractable.h"
#include "objects/Signals.h"
#include "platform/di/Container.h"
#include "platform/serial/Registry.h"

namespace Tessel {

bool AbstractInteractable::Overlap(Platform::Vec2 point) const {
    auto c = _collider.Lock();
    return c && c->OverlapPoint(point);
}

void AbstractInteractable::Inject(Platform::Container& container) {
    AbstractValue::Inject(container);
    auto& signals = container.Signals();
    if (signals.IsDeclared<Signals::RegisterInteractable>()) _registerInteractable = &signals;
    Announce();
}

void AbstractInteractable::OnEnable() { Announce(); }

void AbstractInteractable::Announce() {
    // Only 2D hit shapes exist in this world, so the object's 2D collider is always the one.
    _collider = gameObject().GetComponent<Platform::Collider2D>();
    if (!_registerInteractable) return;
    auto self = std::dynamic_pointer_cast<IInteractable>(shared_from_this());
    _registerInteractable->Fire(Signals::RegisterInteractable{self, _priority});
}

void AbstractInteractable::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<AbstractInteractable>("AbstractInteractable")
        .Base<AbstractValue>(registry)
        .Field("_priority", &AbstractInteractable::_priority);
}

} // namespace Tessel
