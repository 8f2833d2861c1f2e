#pragma once

namespace Platform {
class ComponentRegistry;
}

// Registers the state-logic types for scene files: "QueueState", "QueueSprite",
// "SignalGenerator", "StateLogic", "StateActivator", "StatePosition", "StateRotation",
// "StateScale", "StateSprite". The value types (Tessel::RegisterValueTypes) must be registered
// first: the values among them take "AbstractValue"'s fields.
void RegisterStateComponents(Platform::ComponentRegistry& registry);
