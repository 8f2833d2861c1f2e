/*
 * Links the ring lock's window to its trigger. Listen routes a tap on a ring through RotateRing
 * back to the view, and the view's match report through OnMatch to the trigger's Unlock. The view
 * is held by a handle that each method locks before use, so a view that has gone is skipped.
 */
#include "locks/ring/RingLockController.h"
#include <stdexcept>
#include "platform/log/Log.h"

namespace Vaultry::Ux {

RingLockController::RingLockController(std::shared_ptr<Ui::RingLock> view, Platform::SignalBus& signals)
    : PuzzleController(Platform::Handle<Kestrel::Gui::IUi>(view), signals), _ringView(view) {
    if (!view) throw std::invalid_argument("RingLockController needs its view");
}

RingLockController::~RingLockController() {
    // The view's callbacks capture this controller by raw pointer, so a view that outlives it has
    // to let them go first.
    if (auto v = _ringView.Lock()) v->Drop();
}

void RingLockController::Listen() {
    AskForLock();
    ListenLevelStart();
    if (auto v = _ringView.Lock())
        v->Listen([this](Platform::Handle<Platform::GameObject> ring) { RotateRing(ring); }, [this] { OnMatch(); },
                  [this] { Close(); });
}

void RingLockController::Unlisten() {
    UnlistenLevelStart();
    UxManager::Unlisten();
}

void RingLockController::RotateRing(const Platform::Handle<Platform::GameObject>& ring) {
    if (auto v = _ringView.Lock()) v->RotateRing(ring);
}

void RingLockController::OnMatch() {
    auto v = _ringView.Lock();
    if (v) {
        v->PlayWinSound();
        // The view refuses further turns until ResetPuzzle clears this flag.
        v->_solved = true;
    }
    if (auto t = Trigger()) t->Unlock();
}

void RingLockController::ResetPuzzle() {
    if (auto t = Trigger()) t->Solved = false;
    if (auto v = _ringView.Lock()) {
        v->_solved = false;
        v->ResetRings();
    }
}

void RingLockController::SetLock(const Platform::Handle<Components::LockTrigger>& trigger) {
    // Only a trigger filling an empty slot starts the puzzle afresh; otherwise nothing here moves
    // the rings.
    if (TakeTrigger(trigger) == Taken::WasEmpty) {
        Platform::DebugLog::Write("Reset");
        ResetPuzzle();
    }
}

} // namespace Vaultry::Ux
