#pragma once
#include <memory>
#include <string>
#include "locks/door/DoorLock.h"
#include "locks/framework/PuzzleController.h"

namespace Vaultry::Ux {

// The door lock's controller. After every pin move it checks the pins' code against the trigger's
// password; the solving move shows the solved highlight and then closes the window. A code of the
// password's length that differs is a wrong answer. It asks for its trigger on every opening.
class DoorLockController : public PuzzleController {
public:
    DoorLockController(std::shared_ptr<Ui::DoorLock> view, Platform::SignalBus& signals);
    ~DoorLockController() override;

    void Listen() override;
    void Unlisten() override;
    void MovePin(int index);
    void CheckQueue(const std::string& queue);

    void ResetPuzzle() override;
    void SetLock(const Platform::Handle<Components::LockTrigger>& trigger) override;

private:
    Platform::Handle<Ui::DoorLock> _doorView;
    int _openings = 0;
    bool _listening = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0); // pending closes hold it weakly
};

} // namespace Vaultry::Ux
