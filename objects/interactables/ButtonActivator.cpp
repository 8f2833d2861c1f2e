/*
 * Switches another object's active state on a tap. Inject keeps the signal bus only if the
 * registration signal is declared; OnEnable then looks up the collider that Overlap tests and
 * announces the component over that bus.
 */
#include "objects/interactables/ButtonActivator.h"
#include "objects/Signals.h"
#include "objects/interactables/EnumField.h"
#include "platform/di/Container.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

bool ButtonActivator::Overlap(Platform::Vec2 point) const {
    auto c = _collider.Lock();
    // With no collider behind the handle, any point counts as a miss.
    return c && c->OverlapPoint(point);
}

void ButtonActivator::Interact() {
    auto target = _target.Lock();
    if (!target) return;
    switch (_kind) {
    // The test is on the hierarchy, so a target that is not active there gets SetActive(true),
    // whatever its own flag says.
    case ActivationType::Toggle: target->SetActive(!target->ActiveInHierarchy()); break;
    case ActivationType::Activate: target->SetActive(true); break;
    case ActivationType::Deactivate: target->SetActive(false); break;
    }
}

void ButtonActivator::Inject(Platform::Container& container) {
    auto& signals = container.Signals();
    if (signals.IsDeclared<Signals::RegisterInteractable>()) _registerInteractable = &signals;
}

void ButtonActivator::OnEnable() {
    _collider = gameObject().GetComponent<Platform::Collider2D>();
    // Inject has to run before this, otherwise the pointer is still null and enabling registers
    // nothing.
    if (!_registerInteractable) return;
    // Component and IInteractable are separate bases, so getting from one to the other takes a
    // dynamic cast.
    auto self = std::dynamic_pointer_cast<IInteractable>(shared_from_this());
    _registerInteractable->Fire(Signals::RegisterInteractable{self, _priority});
}

void ButtonActivator::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<ButtonActivator>("ButtonActivator")
        .Field("_target", &ButtonActivator::_target)
        .Field("_kind", EnumField<ButtonActivator, ActivationType, &ButtonActivator::_kind>(
                            {"Toggle", "Activate", "Deactivate"}))
        .Field("_priority", &ButtonActivator::_priority)
        .Op("Interact", &ButtonActivator::Interact);
}

} // namespace Tessel::Components
