/*
 * Slides pins on request and turns their heights into the code handed to the listener. MovePin
 * lowers _ready and starts the slide; its end calls SetReady, which rebuilds Queue, passes it to
 * _onCheck and raises _ready again. _solved, set from outside, blocks moves regardless of _ready.
 */
#include "locks/door/DoorLock.h"
#include "locks/widgets/Button.h"
#include "platform/scene/GameObject.h"
#include "shell/audio/QuestSound.h"

namespace Vaultry::Ui {

void DoorLock::Listen(std::function<void(int)> onPin, std::function<void()> onBack,
                      std::function<void(std::string)> onCheck) {
    ListenBack(onBack);
    _onCheck = std::move(onCheck);
    for (size_t i = 0; i < _pins.size(); ++i)
        if (auto pin = _pins[i].Lock())
            if (auto b = pin->GetComponent<Widgets::Button>().Lock())
                b->Listen([onPin, i = static_cast<int>(i)] { onPin(i); });
}

// _onCheck stays set, so a pin still sliding when the window closes has its code checked on
// arrival.
void DoorLock::Unlisten() {
    UnlistenBack();
    for (auto& p : _pins)
        if (auto pin = p.Lock())
            if (auto b = pin->GetComponent<Widgets::Button>().Lock()) b->Unlisten();
}

void DoorLock::MovePin(int index) {
    if (!_ready || _solved) return;
    if (index < 0 || index >= static_cast<int>(_pins.size())) return;
    auto pin = _pins[static_cast<size_t>(index)].Lock();
    if (!pin) return;
    // Lowered before the slide begins, because a pin without tweens calls SetReady inside
    // ChangePosition.
    _ready = false;
    Play(_move);
    pin->ChangePosition([self = Self<DoorLock>()] {
        if (auto v = self.Lock()) v->SetReady();
    });
}

void DoorLock::SetReady() {
    SetQueue();
    if (_onCheck) {
        auto onCheck = _onCheck;
        onCheck(Queue);
    }
    _ready = true;
}

void DoorLock::SetQueue() {
    Queue.clear();
    for (auto& p : _pins)
        if (auto pin = p.Lock()) Queue += std::to_string(pin->_currentPosition + 1);
}

void DoorLock::ResetPins() {
    for (auto& p : _pins)
        if (auto pin = p.Lock()) pin->ResetPosition();
    // Raised here because the reset does not wait for an arrival; Queue is rebuilt but not sent to
    // _onCheck.
    _ready = true;
    SetQueue();
}

void DoorLock::PlayWinSound() { Play(_win); }

void DoorLock::RegisterType(Platform::ComponentRegistry& reg) {
    auto b = reg.Register<DoorLock>("Ui.DoorLock");
    b.Base<Kestrel::Gui::Prefab>(reg)
        .Field("_pins", &DoorLock::_pins)
        .Field("_move", &DoorLock::_move)
        .Field("_win", &DoorLock::_win);
    SharedFields(b);
}

} // namespace Vaultry::Ui
