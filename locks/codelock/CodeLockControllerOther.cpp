/*
 * Runs a keypad whose password arrives as a signal and whose success leaves as one. Listen
 * subscribes, asks for the password and binds the view; SetPassword stores the answer and starts
 * afresh; AddDigit judges the digits and fires OpenLock on a match. The solved flag is kept here,
 * so a solved keypad that is reopened neither asks again nor takes digits until a new password or
 * a level start clears it.
 */
#include "locks/codelock/CodeLockControllerOther.h"
#include <stdexcept>
#include "locks/framework/CodelockBase.h"
#include "platform/di/SignalBus.h"
#include "rooms/signals/QuestSignal.h"

namespace Vaultry::Ux {

using Signals::QuestSignal;
using Ui::CodelockBase;

CodeLockControllerOther::CodeLockControllerOther(std::shared_ptr<CodelockBase> view, Platform::SignalBus& signals)
    : PuzzleController(Platform::Handle<Kestrel::Gui::IUi>(view), signals), _codeView(view) {
    if (!view) throw std::invalid_argument("CodeLockControllerOther needs its keypad view");
}

CodeLockControllerOther::~CodeLockControllerOther() {
    // Both handlers capture this, so the bus must drop them before the object goes.
    _setPass.Disconnect();
    _levelStart.Disconnect();
}

void CodeLockControllerOther::Listen() {
    // Listen runs at each opening, and the count keeps a second opening from adding a second
    // handler. It covers the whole bus, so a subscriber elsewhere also prevents this one.
    if (_signals.NumSubscribers<QuestSignal::SetPassword>() == 0)
        _setPass = _signals.Subscribe<QuestSignal::SetPassword>(
            [this](const QuestSignal::SetPassword& s) { SetPassword(s.Password); });
    if (_signals.NumSubscribers<QuestSignal::LevelStart>() == 0)
        _levelStart = _signals.Subscribe<QuestSignal::LevelStart>([this] { ResetPuzzle(); });
    // The question goes out only after the subscription above: the room may answer from inside
    // this Fire, and the password would be lost with nobody listening.
    if (!_solved) {
        QuestSignal::LockInitialization ask;
        ask.LockName = LockName;
        _signals.Fire(ask);
    }
    if (auto view = _codeView.Lock())
        view->Listen(WhileAlive([this](const std::string& digit) { AddDigit(digit); }), WhileAlive([this] { ResetCode(); }),
                     WhileAlive([this] { Close(); }));
}

void CodeLockControllerOther::SetPassword(const std::string& password) {
    _solved = false;
    _currentCode.clear();
    if (auto view = _codeView.Lock()) view->Reset();
    _code = password;
}

void CodeLockControllerOther::AddDigit(const std::string& digit) {
    // An unset _code means no password has come yet, which is different from having an empty one.
    if (_solved || !_code) return;
    auto view = _codeView.Lock();
    _currentCode += digit;
    if (_currentCode.size() == _code->size() && _currentCode != *_code) {
        if (view) view->SetQueue("Error");
        _currentCode.clear();
    } else if (view) {
        view->SetQueue(_currentCode);
    }
    // A wrong full-length code has been cleared by now, so it cannot match a password that has
    // digits.
    if (_currentCode == *_code) {
        _currentCode.clear();
        // Set before OpenLock is fired, so a handler that looks back at this keypad finds it
        // solved and its typed code empty.
        _solved = true;
        QuestSignal::OpenLock opened;
        opened.LockName = LockName;
        _signals.Fire(opened);
        if (view) {
            view->PlaySound(CodelockBase::SuccessSound);
            view->SetQueue("Unlocked");
        }
        // A solved keypad stops taking passwords until the next Listen subscribes again.
        if (_signals.NumSubscribers<QuestSignal::SetPassword>() > 0) _setPass.Disconnect();
    }
}

void CodeLockControllerOther::ResetCode() {
    if (_solved) return;
    _currentCode.clear();
    if (auto view = _codeView.Lock()) view->Reset();
}

// The stored password survives, so the same code opens the lock again. The level-start
// subscription is dropped after this one use and returns with the next Listen.
void CodeLockControllerOther::ResetPuzzle() {
    _solved = false;
    _currentCode.clear();
    if (auto view = _codeView.Lock()) view->Reset();
    _levelStart.Disconnect();
}

// This keypad has no use for a trigger, so a call here is a wiring mistake and fails loudly.
void CodeLockControllerOther::SetLock(const Platform::Handle<Components::LockTrigger>&) {
    throw std::logic_error("CodeLockControllerOther.SetLock: the method or operation is not implemented");
}

} // namespace Vaultry::Ux
