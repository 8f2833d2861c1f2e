#pragma once
#include <memory>
#include <string>
#include "locks/framework/PuzzleController.h"

namespace Vaultry::Ui {
class CodelockBase;
}

namespace Vaultry::Ux {

// The keypad pop-up paired with a room's CodeLockController trigger. The player types the whole
// code; a wrong full-length code is reported, shown as "Error" and cleared; the right one unlocks
// the trigger and the display shows "Unlocked". The window stays open until the player leaves.
class CodeLockController : public PuzzleController {
public:
    CodeLockController(std::shared_ptr<Ui::CodelockBase> view, Platform::SignalBus& signals);

    // Asks for a trigger when it has none, resets on level starts while open, binds the keypad.
    void Listen() override;
    void Unlisten() override;
    void ResetPuzzle() override;
    // Always takes the trigger, then resets.
    void SetLock(const Platform::Handle<Components::LockTrigger>& trigger) override;

    // A digit key: ignored once solved (or with no trigger), else a click and AddDigit.
    void Act(const std::string& digit);
    void AddDigit(const std::string& digit);
    // The reset key: ignored once solved, else a click and an empty code.
    void ResetCode();

    const std::string& CurrentCode() const { return _currentCode; }

private:
    Platform::Handle<Ui::CodelockBase> _codeView;
    std::string _currentCode;
};

} // namespace Vaultry::Ux
