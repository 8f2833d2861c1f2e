#pragma once
#include <string>
#include "locks/framework/PuzzleTypes.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/serial/SceneEvent.h"

namespace Platform {
class SignalBus;
}

namespace Vaultry::Components {

// The room's half of a lock: its identifier, its kind, its solution and the scene action run each
// time it is unlocked. It answers QuestSignal::GetLock from puzzle controllers of its kind while it
// is unsolved. Solved lives in memory only: every new instance of the room starts unsolved.
//
// Room file: {"type": "LockTrigger", "_uid": "safe", "_dialog": "CodeLockController",
//             "_password": "2718", "_event": [...]}
class LockTrigger : public Platform::Component {
public:
    bool Solved = false;
    const std::string& Uid() const { return _uid; }
    const std::string& Password() const { return _password; }

    // Exact, case-sensitive comparison: a match unlocks, anything else changes nothing.
    bool CheckPassword(const std::string& password);
    // Marks the lock solved and runs its scene action; returns Solved (true).
    bool Unlock();
    // Marks it unsolved again; only scene actions call it.
    void Reset();

    // The signal bus of the container the room was instantiated through.
    void Inject(Platform::Container& container) override;
    // Subscribes to GetLock when the object first becomes active, so that every active trigger of a
    // room answers before any lock of that room asks from its own Start (the curbstone lock).
    void Awake() override;
    void OnDestroy() override;
    std::string TypeLabel() const override { return "LockTrigger"; }

    std::string _uid;
    Gameplay::PuzzleTypes _dialog = Gameplay::PuzzleTypes::CodeLockController;
    std::string _password;
    Platform::SceneEvent _event;

private:
    Platform::SignalBus* _signals = nullptr; // the container's bus outlives its rooms
    Platform::ScopedConnection _getLock;
};

} // namespace Vaultry::Components
