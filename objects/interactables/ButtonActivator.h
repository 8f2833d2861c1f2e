#pragma once
#include <cstdint>
#include "objects/input/IInteractable.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Platform {
class ComponentRegistry;
class SignalBus;
} // namespace Platform

namespace Tessel::Components {

enum class ActivationType : std::int32_t { Toggle = 0, Activate = 1, Deactivate = 2 };

// A switch that shows or hides another object. Not a value. It registers for taps each time it is
// enabled (once the container has injected it).
// Scene fields: "_target", "_kind" (0 Toggle, 1 Activate, 2 Deactivate), "_priority"; operation
// "Interact".
class ButtonActivator : public Platform::Component, public IInteractable {
public:
    bool Overlap(Platform::Vec2 point) const override;
    // Toggle: the target becomes active unless it is active in the hierarchy, else inactive.
    void Interact() override;

    void Inject(Platform::Container& container) override;
    void OnEnable() override;

    int Priority() const { return _priority; }
    ActivationType Kind() const { return _kind; }
    Platform::Handle<Platform::Collider2D> HitShape() const override { return _collider; }

    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    Platform::Handle<Platform::GameObject> _target;
    ActivationType _kind = ActivationType::Toggle;
    int _priority = 0;
    Platform::Handle<Platform::Collider2D> _collider;
    Platform::SignalBus* _registerInteractable = nullptr; // the container's bus; it outlives rooms
};

} // namespace Tessel::Components
