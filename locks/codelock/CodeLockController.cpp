/*
 * Collects typed digits into a code and compares it with the trigger's password once the lengths
 * match. The view calls Act and ResetCode, which stop when there is no trigger or it is already
 * solved; AddDigit then judges the code and tells the view what to show. The solved state lives in
 * the trigger rather than here, so ResetPuzzle has to clear it there as well as the typed code.
 */
#include "locks/codelock/CodeLockController.h"
#include <stdexcept>
#include "locks/framework/CodelockBase.h"
#include "locks/framework/WrongAnswer.h"
#include "platform/log/Log.h"

namespace Vaultry::Ux {

using Platform::DebugLog;
using Ui::CodelockBase;

CodeLockController::CodeLockController(std::shared_ptr<CodelockBase> view, Platform::SignalBus& signals)
    : PuzzleController(Platform::Handle<Kestrel::Gui::IUi>(view), signals), _codeView(view) {
    if (!view) throw std::invalid_argument("CodeLockController needs its keypad view");
}

void CodeLockController::Listen() {
    // A trigger already held is kept, and with it the solved state from an earlier opening.
    if (!Trigger()) AskForLock();
    ListenLevelStart();
    // The callbacks are wrapped in WhileAlive because the view may still hold them after this
    // controller is gone.
    if (auto view = _codeView.Lock())
        view->Listen(WhileAlive([this](const std::string& digit) { Act(digit); }), WhileAlive([this] { ResetCode(); }),
                     WhileAlive([this] { Close(); }));
}

void CodeLockController::Unlisten() {
    UnlistenLevelStart();
    UxManager::Unlisten();
}

void CodeLockController::Act(const std::string& digit) {
    auto trigger = Trigger();
    // With no trigger in the room there is nothing to open: the keys do nothing.
    if (!trigger || trigger->Solved) return;
    if (auto view = _codeView.Lock()) view->PlaySound(CodelockBase::ClickSound);
    AddDigit(digit);
}

void CodeLockController::AddDigit(const std::string& digit) {
    auto trigger = Trigger();
    auto view = _codeView.Lock();
    if (!trigger || !view) return;
    const std::string& password = trigger->Password();
    _currentCode += digit;
    // With password "3141", typing "31" just shows "31". "3142" reaches four digits without
    // matching, so it is reported, shown as "Error" and cleared, and the next digit starts a new
    // code.
    if (_currentCode.size() == password.size() && _currentCode != password) {
        Gameplay::WrongAnswer::Send("Input_password", "Error", false);
        view->SetQueue("Error");
        view->PlaySound(CodelockBase::ErrorSound);
        _currentCode.clear();
    } else {
        view->SetQueue(_currentCode);
    }
    DebugLog::Write("currentQueue " + _currentCode);
    DebugLog::Write("currentPass " + password);
    // Runs after every digit. The success word must follow the SetQueue above, which has just put
    // the full code on the display.
    if (trigger->CheckPassword(_currentCode)) {
        view->PlaySound(CodelockBase::SuccessSound);
        view->SetQueue("Unlocked");
    }
}

void CodeLockController::ResetCode() {
    auto trigger = Trigger();
    if (!trigger || trigger->Solved) return;
    auto view = _codeView.Lock();
    if (view) view->PlaySound(CodelockBase::ClickSound);
    _currentCode.clear();
    if (view) view->Reset();
}

void CodeLockController::ResetPuzzle() {
    if (auto trigger = Trigger()) trigger->Solved = false;
    _currentCode.clear();
    if (auto view = _codeView.Lock()) view->Reset();
}

// Unlike a first-come lock, a new trigger replaces the held one and is itself set back to
// unsolved.
void CodeLockController::SetLock(const Platform::Handle<Components::LockTrigger>& trigger) {
    _lock = trigger;
    ResetPuzzle();
}

} // namespace Vaultry::Ux
