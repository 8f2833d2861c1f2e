#pragma once
#include <memory>
#include "locks/barley/BarleyBoard.h"
#include "locks/barley/BarleyBreakLock.h"
#include "locks/framework/PuzzleController.h"

namespace Vaultry::Ux {

// The sliding-tile lock's controller. Every opening starts from the fixed start layout; when every
// tile is home the trigger is unlocked, the solved highlight shows and the window closes itself. It
// asks for a trigger only when it has none, and never looks at the trigger's solved state: a board
// solved again unlocks again. It sends no wrong-answer report.
class BarleyBreakLockController : public PuzzleController {
public:
    static constexpr Gameplay::BarleyBoard::Layout START_LOCATIONS = Gameplay::BarleyBoard::START_LOCATIONS;

    BarleyBreakLockController(std::shared_ptr<Ui::BarleyBreakLock> view, Platform::SignalBus& signals);
    ~BarleyBreakLockController() override;

    void Listen() override;
    void Unlisten() override;
    void OnCells(int numberCell);

    void ResetPuzzle() override;
    void SetLock(const Platform::Handle<Components::LockTrigger>& trigger) override;

    const Gameplay::BarleyBoard::Layout& Locations() const { return _locations.Locations(); }

private:
    Platform::Handle<Ui::BarleyBreakLock> _barleyView;
    Gameplay::BarleyBoard _locations;
    int _openings = 0;
    bool _listening = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0); // pending closes hold it weakly
};

} // namespace Vaultry::Ux
