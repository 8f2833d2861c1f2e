/*
 * Shows one level as locked, open or finished and lets a press through if the level is open; Set
 * decides the first two, SetFinished the mark.
 */
#include "shell/levels/LevelButton.h"
#include "platform/serial/Registry.h"

namespace Vaultry::Widgets {

std::string LevelButton::LabelFor(int number) {
    // Numbers from 100 up grow to four characters: 100 gives "0100".
    return "0" + (number >= 0 && number < 10 ? "0" + std::to_string(number) : std::to_string(number));
}

void LevelButton::Set(int number, bool isEnabled) {
    _isEnabled = isEnabled;
    if (auto label = _label.Lock()) label->SetText(LabelFor(number));
    if (auto lock = _disabled.Lock()) lock->SetActive(!isEnabled);
    // A locked level is silent too: the press sound would promise something the tap does not do.
    SetInteractable(isEnabled);
}

void LevelButton::SetFinished(bool finished) {
    _isFinished = finished;
    if (auto mark = _finished.Lock()) mark->SetActive(finished);
}

void LevelButton::Click() {
    // _isEnabled starts as false, so a button that Set has not reached yet ignores presses.
    if (_isEnabled) OnComplete();
}

void LevelButton::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<LevelButton>("LevelButton")
        .Base<Button>(registry)
        .Field("_label", &LevelButton::_label)
        .Field("_disabled", &LevelButton::_disabled)
        .Field("_finished", &LevelButton::_finished);
}

} // namespace Vaultry::Widgets
