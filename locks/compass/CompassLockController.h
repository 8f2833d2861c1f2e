#pragma once
#include <string>
#include "locks/compass/CompassLock.h"
#include "locks/framework/PuzzleController.h"

namespace Vaultry::Ux {

// The compass lock's controller. Each accepted tap rolls the ball to a neighbouring point and adds
// that point's character to the code; when the last password-length characters match the trigger's
// password the lock opens, and once the ball has arrived and the solved highlight has shown, the
// window closes itself. It asks for its trigger on every opening.
class CompassLockController : public PuzzleController {
public:
    using Point = Ui::CompassLock::Point;

    CompassLockController(std::shared_ptr<Ui::CompassLock> view, Platform::SignalBus& signals);
    ~CompassLockController() override;

    void Listen() override;
    void Unlisten() override;
    void OnPoint(const Point& point);
    void AddDirection(const Components::CompassPoint& point);
    void SetReady();

    void ResetPuzzle() override;
    void SetLock(const Platform::Handle<Components::LockTrigger>& trigger) override;

    const std::string& CurrentCode() const { return _currentCode; }
    const Point& CurrentPoint() const { return _currentPoint; }
    bool Ready() const { return _ready; }

private:
    bool Solved() const;

    Platform::Handle<Ui::CompassLock> _compassView;
    Point _currentPoint;
    std::string _currentCode;
    bool _ready = true;
    int _openings = 0; // which opening of the window a pending close belongs to
    bool _listening = false;
    std::shared_ptr<int> _life = std::make_shared<int>(0); // pending closes hold it weakly
};

} // namespace Vaultry::Ux
