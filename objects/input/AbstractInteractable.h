#pragma once
#include "objects/Signals.h"
#include "objects/input/IInteractable.h"
#include "objects/values/AbstractValue.h"
#include "platform/di/SignalBus.h"
#include "platform/physics2d/Collider2D.h"

namespace Tessel {

// A tappable room value. Whenever it is enabled, and once when it is injected, it takes its
// object's 2D collider as its hit shape and registers with its priority (idempotent). An inactive
// object's collider contains nothing, so a hidden object stays registered but is never tapped.
// Scene fields: "_guid", "_priority".
class AbstractInteractable : public AbstractValue, public IInteractable {
public:
    bool Overlap(Platform::Vec2 point) const override;

    int Priority() const { return _priority; }
    Platform::Handle<Platform::Collider2D> HitShape() const override { return _collider; }

    // Registers the value, keeps the RegisterInteractable signal and registers the interactable.
    void Inject(Platform::Container& container) override;
    void OnEnable() override;

    // Registers "AbstractInteractable"; the value types must be registered first.
    static void RegisterType(Platform::ComponentRegistry& registry);

protected:
    // Takes the collider, then fires RegisterInteractable when the signal is known.
    void Announce();
    // Tells the screen how the tap went (OnRefused, OnPlainTap), when the signal is declared.
    template <class S>
    void Answer(const S& signal) {
        if (_registerInteractable && _registerInteractable->IsDeclared<S>()) _registerInteractable->Fire(signal);
    }

    int _priority = 0;
    Platform::Handle<Platform::Collider2D> _collider;
    Platform::SignalBus* _registerInteractable = nullptr; // the container's bus; it outlives rooms
};

} // namespace Tessel
