/*
 * Connects the door lock's pins to its trigger: taps go to the view's MovePin, and the finished
 * move returns the code to CheckQueue. A match blocks the pins and schedules the closing, and
 * ResetPuzzle undoes both the trigger's and the view's solved state.
 */
#include "locks/door/DoorLockController.h"
#include <stdexcept>
#include "locks/framework/WrongAnswer.h"

namespace Vaultry::Ux {

DoorLockController::DoorLockController(std::shared_ptr<Ui::DoorLock> view, Platform::SignalBus& signals)
    : PuzzleController(Platform::Handle<Kestrel::Gui::IUi>(view), signals), _doorView(view) {
    if (!view) throw std::invalid_argument("DoorLockController needs its view");
}

DoorLockController::~DoorLockController() {
    if (auto v = _doorView.Lock()) {
        v->Unlisten();
        // Unlisten leaves _onCheck in place, and it captures this, so a pin arriving later would
        // call into a destroyed controller.
        v->_onCheck = nullptr;
    }
}

void DoorLockController::Listen() {
    ++_openings;
    _listening = true;
    AskForLock();
    ListenLevelStart();
    if (auto v = _doorView.Lock())
        v->Listen([this](int i) { MovePin(i); }, [this] { Close(); }, [this](std::string q) { CheckQueue(q); });
}

void DoorLockController::Unlisten() {
    _listening = false;
    UnlistenLevelStart();
    UxManager::Unlisten();
}

void DoorLockController::MovePin(int index) {
    if (auto v = _doorView.Lock()) v->MovePin(index);
}

void DoorLockController::CheckQueue(const std::string& queue) {
    auto trigger = Trigger();
    if (!trigger) return;
    if (trigger->CheckPassword(queue)) {
        if (auto v = _doorView.Lock()) {
            // The view raises _ready again once this check returns, so _solved is what keeps
            // further taps from moving pins.
            v->_solved = true;
            v->PlayWinSound();
            v->Celebrate([this, life = std::weak_ptr<int>(_life), opening = _openings] {
                // The life test must come first because the rest reads members. A window closed
                // and reopened during the highlight has a higher count and is left open.
                if (!life.expired() && _listening && opening == _openings) Close();
            });
        }
        return;
    }
    if (queue.size() == trigger->Password().size())
        Gameplay::WrongAnswer::Send("DoorLock_input_password", "Error", true);
}

void DoorLockController::ResetPuzzle() {
    if (auto t = Trigger()) t->Solved = false;
    if (auto v = _doorView.Lock()) {
        v->_solved = false;
        v->ResetPins();
    }
}

void DoorLockController::SetLock(const Platform::Handle<Components::LockTrigger>& trigger) {
    // Pins keep their places unless no trigger was held before.
    if (TakeTrigger(trigger) == Taken::WasEmpty) ResetPuzzle();
}

} // namespace Vaultry::Ux
