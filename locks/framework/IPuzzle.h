#pragma once
#include <string>
#include "platform/scene/Handle.h"

namespace Vaultry::Components {
class LockTrigger;
}

namespace Vaultry::Gameplay {

// Implemented by every puzzle controller. A puzzle controller is a screen controller
// (Kestrel::Gui::UxManager) that also implements IPuzzle; in its Listen() it fires
// QuestSignal::GetLock with itself, and the room's unsolved LockTrigger whose kind names the
// controller's class answers with SetLock.
class IPuzzle {
public:
    virtual ~IPuzzle() = default;
    // Puts the puzzle and the current trigger back to the unsolved start state.
    virtual void ResetPuzzle() = 0;
    // Receives the trigger that answered GetLock; the controller applies its acceptance rule.
    // The handle reads as empty once the trigger's room is unloaded.
    virtual void SetLock(const Platform::Handle<Components::LockTrigger>& trigger) = 0;

    // The unqualified class name of the concrete controller ("CodeLockController"), which is what
    // a trigger's PuzzleTypes name is compared with.
    std::string ClassName() const;
};

} // namespace Vaultry::Gameplay
