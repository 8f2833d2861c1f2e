/*
 * A keypad that stands in the room itself and owns its controller, instead of being a window
 * opened for one. Digits come through SendNumber, from the keyboard or from a caller, and go to
 * the controller; the marks then show how many it has kept. Inject builds the controller and Start
 * binds it, so digits sent before Start are dropped. Update takes keys only while the room is on
 * top of the window stack.
 */
#include "locks/codelock/CurbstoneLock.h"
#include "locks/codelock/CurbstoneLockController.h"
#include "platform/di/Container.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"
#include "platform/time/Clock.h"
#include "rooms/screen/Game.h"
#include "shell/audio/QuestSound.h"
#include "shell/gui/NavigationStackNoRoot.h"

namespace Vaultry::Components {

// The back callback is ignored, as there is no window here to close.
void CurbstoneLock::Listen(std::function<void(const std::string&)> onNum, std::function<void()> onReset,
                           std::function<void()>) {
    _onNum = std::move(onNum);
    _onReset = std::move(onReset);
}

// The text itself is never displayed: it only signals that the code may have changed and whether
// the lock is solved.
void CurbstoneLock::SetQueue(const std::string& text) {
    ShowMarks();
    const bool solved = text == "Unlocked";
    _highlightLeft = solved ? HighlightSeconds : 0;
    if (auto glow = _highlight.Lock()) glow->SetActive(solved);
}

void CurbstoneLock::PlaySound(int number) {
    // Click and error sounds are requested too, but this lock stays silent for them.
    if (number != SuccessSound) return;
    if (auto s = _ok.Lock()) s->PlaySound();
}

void CurbstoneLock::SendNumber(const std::string& number) {
    if (!_onNum) return;
    auto onNum = _onNum; // the digit may unlock the room and change this object
    onNum(number);
    // The controller may change its code after its last SetQueue, so the marks are counted once
    // more when it has finished.
    ShowMarks();
}

void CurbstoneLock::ShowMarks() {
    // With two digits kept, marks 0 and 1 are lit and the rest are dark. Digits beyond the number
    // of marks have no mark to light, and before Inject all marks are dark.
    const size_t kept = _codeLockController ? _codeLockController->CurrentCode().size() : 0;
    for (size_t i = 0; i < _marks.size(); ++i)
        if (auto mark = _marks[i].Lock()) mark->SetActive(i < kept);
}

void CurbstoneLock::ConstructController(Platform::SignalBus& signals) {
    _codeLockController = std::make_shared<Ux::CurbstoneLockController>(Self<Ui::CodelockBase>(), signals);
}

void CurbstoneLock::Inject(Platform::Container& container) {
    ConstructController(container.Signals());
    _input = container.TryResolve<Platform::Input>();
    _stack = container.TryResolve<Kestrel::Gui::NavigationStackNoRoot>();
}

// Listen comes first so that the controller has had its chance to ask for a trigger before the
// reset.
void CurbstoneLock::Start() {
    if (!_codeLockController) return;
    _codeLockController->Listen();
    _codeLockController->ResetPuzzle();
}

// Another window on top, an empty stack or no stack at all means the keys are not meant for the
// room.
bool CurbstoneLock::RoomTakesInput() const {
    auto stack = _stack.lock();
    return stack && stack->Top() && dynamic_cast<Ux::Game*>(stack->Top().get()) != nullptr;
}

void CurbstoneLock::Update() {
    if (_highlightLeft > 0) {
        _highlightLeft -= Time().DeltaTime();
        if (_highlightLeft <= 0)
            if (auto glow = _highlight.Lock()) glow->SetActive(false);
    }
    // The highlight is handled above this return, so it still goes out while another window covers
    // the room.
    if (!_input || !_input->KeyDown() || !RoomTakesInput()) return;
    const char key = _input->KeyDown();
    if (key >= '0' && key <= '9') SendNumber(std::string(1, key));
    else if (key == Platform::Input::Backspace && _onReset) {
        auto onReset = _onReset;
        onReset();
        ShowMarks();
    }
}

void CurbstoneLock::RegisterType(Platform::ComponentRegistry& reg) {
    reg.Register<CurbstoneLock>("CurbstoneLock")
        .Base<Ui::CodelockBase>(reg)
        .Field("_ok", &CurbstoneLock::_ok)
        .Field("_highlight", &CurbstoneLock::_highlight)
        .Field("_marks", &CurbstoneLock::_marks)
        .Op("SendNumber", &CurbstoneLock::SendNumber);
}

} // namespace Vaultry::Components
