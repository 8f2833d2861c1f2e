/*
 * Turns a tap into a stored number in one of three ways, picked by the kind set in the scene. Only
 * the click kind needs the frame update, which counts down and then writes the 0 back.
 */
#include "objects/interactables/Button.h"
#include "objects/interactables/EnumField.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

void Button::Interact() {
    switch (_kind) {
    case ButtonType::Push:
        if (Value() == 0) SetValue(1);
        break;
    case ButtonType::Toggle:
        // The flip works on its own flag, so after an outside SetValue(0) on a pressed toggle the
        // next tap writes 0 again.
        _pressed = !_pressed;
        SetValue(_pressed ? 1 : 0);
        break;
    case ButtonType::Click:
        // A further tap during the countdown starts it again at 2.
        _tick = 2;
        SetValue(1);
        break;
    }
}

void Button::Update() {
    // The countdown frames keep the click at 1; the first update after it releases the button.
    if (_tick > 0) {
        --_tick;
        return;
    }
    if (_kind == ButtonType::Click && Value() == 1) SetValue(0);
}

void Button::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<Button>("Button")
        .Base<AbstractInteractable>(registry)
        .Field("_kind", EnumField<Button, ButtonType, &Button::_kind>({"Click", "Toggle", "Push"}))
        .Op("SetValue", &Button::SetValue)
        .Op("Interact", &Button::Interact);
}

} // namespace Tessel::Components
