/*
 * Accepts taps on the compass board, builds the code from them and closes the window after a
 * solution. OnPoint starts the roll and has the trigger check the code, while the ball's arrival
 * comes back separately through SetReady. _ready links the two: it is down from an accepted tap
 * until the arrival, and taps in between are dropped.
 */
#include "locks/compass/CompassLockController.h"
#include <stdexcept>
#include "locks/compass/CompassCode.h"
#include "locks/framework/WrongAnswer.h"
#include "platform/scene/GameObject.h"

namespace Vaultry::Ux {

CompassLockController::CompassLockController(std::shared_ptr<Ui::CompassLock> view, Platform::SignalBus& signals)
    : PuzzleController(Platform::Handle<Kestrel::Gui::IUi>(view), signals), _compassView(view) {
    if (!view) throw std::invalid_argument("CompassLockController needs its view");
}

CompassLockController::~CompassLockController() {
    // The view's callbacks capture a plain this, so they must be unbound before the controller
    // goes.
    if (auto v = _compassView.Lock()) v->Unlisten();
}

bool CompassLockController::Solved() const {
    auto t = Trigger();
    return t && t->Solved;
}

void CompassLockController::Listen() {
    // The count and _listening are set before the view is bound, because binding can replay a
    // missed arrival into SetReady, which captures the count.
    ++_openings;
    _listening = true;
    AskForLock();
    ListenLevelStart();
    if (auto v = _compassView.Lock())
        v->Listen([this](Point p) { OnPoint(p); }, [this] { Close(); }, [this] { SetReady(); });
}

void CompassLockController::Unlisten() {
    _listening = false;
    UnlistenLevelStart();
    UxManager::Unlisten();
}

void CompassLockController::OnPoint(const Point& tapped) {
    auto view = _compassView.Lock();
    if (!view) return;
    if (!_currentPoint) _currentPoint = view->StartPoint();
    auto point = tapped.Lock();
    auto current = _currentPoint.Lock();
    if (Solved() || !point || !current || !current->IsNeighbour(*point) || !_ready) return;
    // Lowered before MoveBall, since an immediate arrival raises it again inside that call;
    // lowering it afterwards would leave the lock waiting for a ball already there.
    _ready = false;
    AddDirection(*point);
    _currentPoint = tapped;
    const auto at = point->gameObject().LocalPosition();
    view->MoveBall({at.x, at.y}, Gameplay::CompassCode::MoveSeconds);
    auto trigger = Trigger();
    if (!trigger) return;
    if (trigger->CheckPassword(_currentCode)) {
        view->PlayWinSound();
        // In that case SetReady has already run, but before the password check, when the lock was
        // not yet solved. It is called again to start the closing.
        if (_ready) SetReady(); // the ball arrived at once (no move to wait for): close now
        return;
    }
    if (_currentCode.size() == trigger->Password().size())
        Gameplay::WrongAnswer::Send("Compass_input_password", "Error", true);
}

void CompassLockController::AddDirection(const Components::CompassPoint& point) {
    if (Solved()) return;
    auto t = Trigger();
    // Without a trigger the length is 0, so just the newest character is kept.
    _currentCode = Gameplay::CompassCode::Append(_currentCode, point.Character(), t ? t->Password().size() : 0);
}

void CompassLockController::SetReady() {
    if (Solved()) {
        // The ball is home: show the solved highlight, then close, unless the player closed the
        // window (or it was opened anew) meanwhile.
        if (auto v = _compassView.Lock()) {
            v->Celebrate([this, life = std::weak_ptr<int>(_life), opening = _openings] {
                // The life test comes first, as the other two read members. If the window was
                // solved in opening 1 and reopened as 2, the counts differ and the new opening
                // stays.
                if (!life.expired() && _listening && opening == _openings) Close();
            });
        }
    }
    _ready = true;
}

void CompassLockController::ResetPuzzle() {
    // Solved falls before the ball is sent home, because that jump can call SetReady at once,
    // which would start the closing on a solved trigger.
    if (auto t = Trigger()) t->Solved = false;
    // The ball goes home: moves rolled for another lock no longer count toward this one.
    _currentCode.clear();
    if (auto v = _compassView.Lock()) {
        _currentPoint = v->StartPoint();
        v->ResetBall();
    }
}

void CompassLockController::SetLock(const Platform::Handle<Components::LockTrigger>& trigger) {
    // A reset follows only when no trigger was held before; otherwise the code and the ball's
    // place carry over.
    if (TakeTrigger(trigger) == Taken::WasEmpty) ResetPuzzle();
}

} // namespace Vaultry::Ux
