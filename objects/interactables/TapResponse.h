#pragma once
#include <string>
#include "objects/input/AbstractInteractable.h"

namespace Tessel::Components {

// A plain object the room's designer wants to answer a tap (a painting, a clock that does
// nothing): it changes nothing in the room, it only asks the screen for a light response, a brief
// highlight and, when given, a sound. Give it a low priority so it never takes a tap meant for a
// real object above or inside it.
// Scene fields: "_guid", "_priority", "_sound" (resource path, may be empty), "_highlight".
class TapResponse : public AbstractInteractable {
public:
    double Value() const override { return _value; }
    void SetValue(double value) override { _value = value; }
    void Interact() override;

    static void RegisterType(Platform::ComponentRegistry& registry);

    std::string _sound;
    bool _highlight = true;

private:
    double _value = 0;
};

} // namespace Tessel::Components
