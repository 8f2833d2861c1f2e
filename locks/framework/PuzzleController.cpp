/*
 * Gives puzzle controllers their link to room triggers and to level starts. AskForLock sends the
 * request, a trigger answers through SetLock, and the derived class can pass that trigger to
 * TakeTrigger, which decides whether _lock changes.
 */
#include "locks/framework/PuzzleController.h"
#include "platform/di/SignalBus.h"
#include "rooms/signals/QuestSignal.h"
#include "shell/gui/NavigationSignal.h"

namespace Vaultry::Ux {

using Signals::QuestSignal;

PuzzleController::PuzzleController(Platform::Handle<Kestrel::Gui::IUi> view, Platform::SignalBus& signals)
    : UxManager(std::move(view)), _signals(signals) {}

// The level-start handler captures this, so it must be disconnected before the object goes.
PuzzleController::~PuzzleController() { _levelStartConnection.Disconnect(); }

void PuzzleController::AskForLock() {
    QuestSignal::GetLock ask;
    ask.Puzzle = this;
    _signals.Fire(ask);
}

PuzzleController::Taken PuzzleController::TakeTrigger(const Platform::Handle<Components::LockTrigger>& trigger) {
    auto current = _lock.Lock();
    auto offered = trigger.Lock();
    if (!offered) return Taken::None;
    // An unloaded trigger also counts as empty, so a new instance with the same Uid, say "safe",
    // is taken as WasEmpty; while the old one lives, it gives None.
    if (!current) {
        _lock = trigger;
        return Taken::WasEmpty;
    }
    if (current->Uid() != offered->Uid()) {
        _lock = trigger;
        return Taken::Replaced;
    }
    return Taken::None;
}

void PuzzleController::Close() { _signals.Fire<Kestrel::Gui::NavigationSignal::OnBack>(); }

void PuzzleController::ListenLevelStart() {
    if (_levelStartConnection.Connected()) return;
    _levelStartConnection = _signals.Subscribe<QuestSignal::LevelStart>([this] { ResetPuzzle(); });
}

void PuzzleController::UnlistenLevelStart() { _levelStartConnection.Disconnect(); }

} // namespace Vaultry::Ux
