#pragma once
#include <string>
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/serial/SceneEvent.h"

namespace Platform {
class ComponentRegistry;
class SignalBus;
} // namespace Platform

namespace Vaultry::Components {

// The room's side of the signal-fed keypad: answers QuestSignal::LockInitialization("CodeOther")
// with QuestSignal::SetPassword carrying its authored password, for as long as its room lives.
//
// Room file: {"type": "CodeOtherPassword", "_password": "3141"}
class CodeOtherPassword : public Platform::Component {
public:
    void Inject(Platform::Container& container) override;
    void Awake() override;
    void OnDestroy() override { _connection.Disconnect(); }
    std::string TypeLabel() const override { return "CodeOtherPassword"; }

    std::string _password;

private:
    Platform::SignalBus* _signals = nullptr; // the container's bus outlives its rooms
    Platform::ScopedConnection _connection;
};

// Runs its scene event when the signal-fed keypad is solved (QuestSignal::OpenLock("CodeOther")),
// for as long as its room lives.
//
// Room file: {"type": "OpenLockEvent", "_event": [{"target": "Hatch", "call": "SetActive", "args": [true]}]}
class OpenLockEvent : public Platform::Component {
public:
    void Inject(Platform::Container& container) override;
    void Awake() override;
    void OnDestroy() override { _connection.Disconnect(); }
    std::string TypeLabel() const override { return "OpenLockEvent"; }

    Platform::SceneEvent _event;

private:
    Platform::SignalBus* _signals = nullptr;
    Platform::ScopedConnection _connection;
};

// "CodeOtherPassword" (field _password) and "OpenLockEvent" (field _event).
void RegisterCodeOtherParts(Platform::ComponentRegistry& registry);

} // namespace Vaultry::Components
