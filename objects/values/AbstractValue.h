#pragma once
#include "objects/values/IValue.h"
#include "platform/scene/Component.h"

namespace Platform {
class ComponentRegistry;
class SignalBus;
} // namespace Platform

namespace Tessel {

// Base of every value in a room. Once injected it announces itself on Signals::RegisterValue.
// Scene files author its identifier as "_guid": "<text>" (or {"_value": "<text>"}).
class AbstractValue : public Platform::Component, public IValue {
public:
    const Tessel::Guid& Guid() const override { return _guid; }

    // Called by the container once per created object: registers this value.
    void Inject(Platform::Container& container) override;
    // Fires RegisterValue with this object. Nothing happens in a container that has not
    // declared the room-object signals (there is nobody who could listen).
    void Register(Platform::SignalBus& signals);

    // Registers the type "AbstractValue" (field "_guid"); derived types take it with Base<>.
    static void RegisterType(Platform::ComponentRegistry& registry);

protected:
    Tessel::Guid _guid;
};

} // namespace Tessel
