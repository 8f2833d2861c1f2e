/*
 * Matches digits sent from the room against the trigger's password and tells the room component
 * what to show. Listen obtains a trigger and binds the view's callbacks; AddDigit then grows
 * _currentCode, which the two reset methods empty. The trigger itself decides whether the code
 * matches.
 */
#include "locks/codelock/CurbstoneLockController.h"
#include "locks/framework/CodelockBase.h"
#include "locks/framework/WrongAnswer.h"
#include "platform/log/Log.h"

namespace Vaultry::Ux {

using Platform::DebugLog;
using Ui::CodelockBase;

CurbstoneLockController::CurbstoneLockController(Platform::Handle<CodelockBase> view, Platform::SignalBus& signals)
    : PuzzleController(Platform::Handle<Kestrel::Gui::IUi>(view), signals), _codeView(std::move(view)) {}

void CurbstoneLockController::Listen() {
    DebugLog::Write("ListenCurbstone");
    // A trigger already held is kept, so listening again does not ask for another.
    if (!Trigger()) AskForLock();
    if (auto view = _codeView.Lock())
        view->Listen(WhileAlive([this](const std::string& digit) { AddDigit(digit); }), WhileAlive([this] { ResetCode(); }),
                     WhileAlive([this] { Close(); }));
}

void CurbstoneLockController::AddDigit(const std::string& digit) {
    auto trigger = Trigger();
    if (!trigger || trigger->Solved) return;
    const std::string& password = trigger->Password();
    // A sliding window: the oldest digits make room (more than one if the password got shorter).
    while (!_currentCode.empty() && _currentCode.size() >= password.size()) _currentCode.erase(0, 1);
    // With the password "1234" and "1234" kept, a "5" first drops the "1" and leaves "2345". An
    // empty password empties the code first, so just the newest digit stays.
    _currentCode += digit;
    DebugLog::Write("currentQueue " + _currentCode);
    DebugLog::Write("currentPass " + password);
    auto view = _codeView.Lock();
    if (trigger->CheckPassword(_currentCode)) {
        if (view) {
            view->PlaySound(CodelockBase::SuccessSound);
            view->SetQueue("Unlocked");
        }
    } else if (_currentCode.size() == password.size()) {
        // A shorter code is still being entered, so it is not reported as wrong.
        Gameplay::WrongAnswer::Send("Input_password", "Error", true);
    }
}

void CurbstoneLockController::ResetCode() {
    auto trigger = Trigger();
    // A solved lock keeps its code here, whereas ResetPuzzle lowers Solved first and clears the
    // code even without a trigger.
    if (!trigger || trigger->Solved) return;
    _currentCode.clear();
    if (auto view = _codeView.Lock()) view->Reset();
}

void CurbstoneLockController::ResetPuzzle() {
    if (auto trigger = Trigger()) trigger->Solved = false;
    _currentCode.clear();
    if (auto view = _codeView.Lock()) view->Reset();
}

void CurbstoneLockController::SetLock(const Platform::Handle<Components::LockTrigger>& trigger) {
    TakeTrigger(trigger);
}

} // namespace Vaultry::Ux
