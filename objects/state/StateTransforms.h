#pragma once
#include "objects/values/IValue.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Platform {
class ComponentRegistry;
}

namespace Tessel::Components {

// Common wiring of the components that turn a value into a transform: the provider's value times
// an axis, applied to the target each frame. Nothing happens while either is missing.
class StateTransform : public Platform::Component {
public:
    void Update() override;

    void SetProvider(Platform::Handle<IValue> provider) { _provider = std::move(provider); }
    void SetTarget(Platform::Handle<Platform::GameObject> target) { _target = std::move(target); }
    Platform::Vec3 Axis() const { return _axis; }
    void SetAxis(Platform::Vec3 axis) { _axis = axis; }

protected:
    explicit StateTransform(Platform::Vec3 axis) : _axis(axis) {}
    virtual void Apply(Platform::GameObject& target, float value) = 0;
    // Registers "_provider", "_target", "_axis" on a derived type.
    template <class T, class B>
    static void Fields(B& builder) {
        builder.Field("_provider", static_cast<Platform::Handle<IValue> T::*>(&StateTransform::_provider))
            .Field("_target", static_cast<Platform::Handle<Platform::GameObject> T::*>(&StateTransform::_target))
            .Field("_axis", static_cast<Platform::Vec3 T::*>(&StateTransform::_axis));
    }

    Platform::Handle<IValue> _provider;
    Platform::Handle<Platform::GameObject> _target;
    Platform::Vec3 _axis;
};

// The target's local position becomes axis x value; components where the axis is 0 become 0.
class StatePosition : public StateTransform {
public:
    StatePosition() : StateTransform({0, 1, 0}) {}
    // "StatePosition": "_provider", "_target", "_axis" (default [0, 1, 0]).
    static void RegisterType(Platform::ComponentRegistry& registry);

protected:
    void Apply(Platform::GameObject& target, float value) override;
};

// Each local Euler angle (degrees) whose axis component is not 0 becomes value x that component;
// the other angles are kept.
class StateRotation : public StateTransform {
public:
    StateRotation() : StateTransform({0, 0, 1}) {}
    // "StateRotation": "_provider", "_target", "_axis" (default [0, 0, 1]).
    static void RegisterType(Platform::ComponentRegistry& registry);

protected:
    void Apply(Platform::GameObject& target, float value) override;
};

// Each local scale component whose axis component is not 0 becomes value x that component; the
// others are kept. A new scale is written to the engine log before it is applied.
class StateScale : public StateTransform {
public:
    StateScale() : StateTransform({0, 1, 0}) {}
    // "StateScale": "_provider", "_target", "_axis" (default [0, 1, 0]).
    static void RegisterType(Platform::ComponentRegistry& registry);

protected:
    void Apply(Platform::GameObject& target, float value) override;
};

} // namespace Tessel::Components
