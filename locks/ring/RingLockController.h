#pragma once
#include "locks/framework/PuzzleController.h"
#include "locks/ring/RingLock.h"

namespace Vaultry::Ux {

// The ring lock's controller. It asks for its trigger on every opening, resets on a level start
// while its window is open, and unlocks the trigger directly when the rings line up (the trigger's
// password is not used). The window stays open once solved; the player closes it.
class RingLockController : public PuzzleController {
public:
    RingLockController(std::shared_ptr<Ui::RingLock> view, Platform::SignalBus& signals);
    ~RingLockController() override;

    void Listen() override;
    void Unlisten() override;
    void RotateRing(const Platform::Handle<Platform::GameObject>& ring);
    void OnMatch();

    void ResetPuzzle() override;
    void SetLock(const Platform::Handle<Components::LockTrigger>& trigger) override;

private:
    Platform::Handle<Ui::RingLock> _ringView;
};

} // namespace Vaultry::Ux
