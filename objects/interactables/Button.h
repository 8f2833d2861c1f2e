#pragma once
#include <cstdint>
#include "objects/input/AbstractInteractable.h"

namespace Tessel::Components {

enum class ButtonType : std::int32_t { Click = 0, Toggle = 1, Push = 2 };

// A generic room button. Click: Value is 1 for the frame of the tap and the next two frame
// updates, then 0. Toggle: each tap flips between 1 and 0. Push: the first tap latches it at 1.
// Writing Value does not change the toggle state.
// Scene fields: "_guid", "_priority", "_kind" (0 Click, 1 Toggle, 2 Push); operations "SetValue",
// "Interact".
class Button : public AbstractInteractable {
public:
    double Value() const override { return _value; }
    void SetValue(double value) override { _value = value; }
    void Interact() override;
    void Update() override;

    ButtonType Kind() const { return _kind; }
    bool IsPressed() const { return _pressed; }

    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    ButtonType _kind = ButtonType::Click;
    bool _pressed = false;
    int _tick = 0;
    double _value = 0;
};

} // namespace Tessel::Components
