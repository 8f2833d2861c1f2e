#pragma once
#include "locks/framework/PuzzleController.h"
#include "locks/wires/WiresLock.h"

namespace Vaultry::Ux {

// The wires lock's controller. It asks for its trigger on every opening and resets on a level
// start while its window is open. A connection uses up the selected wire; once the fourth is in,
// the trigger is unlocked and further taps are ignored. A hole tapped with another wire, or with
// none, is a wrong answer. The window stays open; the player closes it.
class WiresLockController : public PuzzleController {
public:
    using WireColor = Gameplay::WireColor;

    WiresLockController(std::shared_ptr<Ui::WiresLock> view, Platform::SignalBus& signals);
    ~WiresLockController() override;

    void Listen() override;
    void Unlisten() override;
    void SelectWire(WireColor color);
    void EnableWire(WireColor color);

    void ResetPuzzle() override;
    void SetLock(const Platform::Handle<Components::LockTrigger>& trigger) override;

    const Gameplay::WiresBoard& Board() const { return _board; }

private:
    Platform::Handle<Ui::WiresLock> _wiresView;
    Gameplay::WiresBoard _board; // the connections counted and the selected wire
};

} // namespace Vaultry::Ux
