#include "locks/wires/WiresLockController.h"
#include <stdexcept>
#include "locks/framework/WrongAnswer.h"
#include "platform/log/Log.h"

namespace Vaultry::Ux {

using Gameplay::WiresBoard;

WiresLockController::WiresLockController(std::shared_ptr<Ui::WiresLock> view, Platform::SignalBus& signals)
    : PuzzleController(Platform::Handle<Kestrel::Gui::IUi>(view), signals), _wiresView(view) {
    if (!view) throw std::invalid_argument("WiresLockController needs its view");
}

WiresLockController::~WiresLockController() {
    if (auto v = _wiresView.Lock()) v->Unlisten();
}

void WiresLockController::Listen() {
    AskForLock();
    ListenLevelStart();
    if (auto v = _wiresView.Lock())
        v->Listen([this](WireColor c) { EnableWire(c); }, [this](WireColor c) { SelectWire(c); },
                  [this] { Close(); });
}

void WiresLockController::Unlisten() {
    UnlistenLevelStart();
    UxManager::Unlisten();
}

void WiresLockController::SelectWire(WireColor color) {
    if (!_board.Select(color)) return; // the lock is open
    if (auto v = _wiresView.Lock()) v->SelectWire(color);
    Platform::DebugLog::Write("Selected Wire");
    Platform::DebugLog::Write(Gameplay::WireColorName(color));
}

void WiresLockController::EnableWire(WireColor color) {
    auto v = _wiresView.Lock();
    switch (_board.Connect(color)) {
    case WiresBoard::Hole::Ignored: return;
    case WiresBoard::Hole::Connected:
        if (v) {
            v->EnableWire(color);
            v->PlayWiresSound();
        }
        return;
    case WiresBoard::Hole::Opened:
        if (v) v->EnableWire(color);
        if (auto t = Trigger()) t->Unlock();
        Platform::DebugLog::Write("4");
        if (v) v->PlayWinSound();
        return;
    case WiresBoard::Hole::Wrong:
        Gameplay::WrongAnswer::Send("WiresLock_input_password", "Error_color", true);
        return;
    }
}

void WiresLockController::ResetPuzzle() {
    if (auto t = Trigger()) t->Solved = false;
    if (auto v = _wiresView.Lock()) v->ResetWires();
    _board.Reset();
}

void WiresLockController::SetLock(const Platform::Handle<Components::LockTrigger>& trigger) {
    if (TakeTrigger(trigger) == Taken::WasEmpty) {
        Platform::DebugLog::Write("Reset");
        ResetPuzzle();
    }
}

} // namespace Vaultry::Ux
