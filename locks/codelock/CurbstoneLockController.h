#pragma once
#include <memory>
#include <string>
#include "locks/framework/PuzzleController.h"

namespace Vaultry::Ui {
class CodelockBase;
}

namespace Vaultry::Ux {

// The controller of a lock built into the room (Components::CurbstoneLock): digits come from room
// objects, and only the last password-length digits count, so the code opens whenever its digits
// were the last entered. A full window that does not match is reported; nothing is cleared.
class CurbstoneLockController : public PuzzleController {
public:
    // view: the room component that owns this controller; held weakly.
    CurbstoneLockController(Platform::Handle<Ui::CodelockBase> view, Platform::SignalBus& signals);

    void Listen() override;
    void ResetPuzzle() override;
    // Takes the trigger when it has none or its Uid differs; no reset.
    void SetLock(const Platform::Handle<Components::LockTrigger>& trigger) override;

    void AddDigit(const std::string& digit);
    void ResetCode();

    const std::string& CurrentCode() const { return _currentCode; }

private:
    Platform::Handle<Ui::CodelockBase> _codeView;
    std::string _currentCode;
};

} // namespace Vaultry::Ux
