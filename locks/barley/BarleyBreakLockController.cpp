/*
 * Keeps the sliding-tile board and its view in step: a tap goes to the board, which decides
 * whether the tile moves, and the view is then redrawn from the board's layout. A solved board
 * unlocks the trigger at once, while closing waits for the view's celebration. Listen binds the
 * taps and restarts the board at each opening.
 */
#include "locks/barley/BarleyBreakLockController.h"
#include <stdexcept>
#include "platform/log/Log.h"

namespace Vaultry::Ux {

BarleyBreakLockController::BarleyBreakLockController(std::shared_ptr<Ui::BarleyBreakLock> view,
                                                     Platform::SignalBus& signals)
    : PuzzleController(Platform::Handle<Kestrel::Gui::IUi>(view), signals), _barleyView(view) {
    if (!view) throw std::invalid_argument("BarleyBreakLockController needs its view");
}

BarleyBreakLockController::~BarleyBreakLockController() {
    // The view's callbacks hold a bare this, so they are unbound before the controller goes.
    if (auto v = _barleyView.Lock()) v->Unlisten();
}

void BarleyBreakLockController::Listen() {
    ++_openings;
    _listening = true;
    if (!Trigger()) AskForLock();
    if (auto v = _barleyView.Lock()) v->Listen([this](int n) { OnCells(n); }, [this] { Close(); });
    ResetPuzzle();
}

void BarleyBreakLockController::Unlisten() {
    _listening = false;
    UxManager::Unlisten();
}

void BarleyBreakLockController::OnCells(int numberCell) {
    auto view = _barleyView.Lock();
    // Taps wait while a tile slides, and once solved (the window is about to close).
    if (view && (view->Moving() || view->Celebrating())) return;
    Platform::DebugLog::Write("numbercell " + std::to_string(numberCell));
    Platform::DebugLog::Write("empty=" + std::to_string(_locations.findEmptyCell(numberCell)));
    if (_locations.Move(numberCell) && view) view->SetPositonCells(_locations.Locations());
    if (!_locations.Solved()) {
        if (view) view->PlayPaperSound();
        return;
    }
    if (view) view->PlayWinSound();
    if (auto t = Trigger()) t->Unlock();
    // The callback may come late. If the board was solved in opening 3 and the window has been
    // reopened since, _openings is 4 and the new game stays open. The life token is tested first
    // because this may already be gone.
    if (view)
        view->Celebrate([this, life = std::weak_ptr<int>(_life), opening = _openings] {
            if (!life.expired() && _listening && opening == _openings) Close();
        });
}

void BarleyBreakLockController::ResetPuzzle() {
    _locations.Reset();
    if (auto v = _barleyView.Lock()) v->SetPositonCells(_locations.Locations());
}

void BarleyBreakLockController::SetLock(const Platform::Handle<Components::LockTrigger>& trigger) {
    // Only a trigger that fills an empty slot restarts the board; otherwise the game in progress
    // stays as it is.
    if (TakeTrigger(trigger) == Taken::WasEmpty) {
        Platform::DebugLog::Write("Reset");
        ResetPuzzle();
    }
}

} // namespace Vaultry::Ux
