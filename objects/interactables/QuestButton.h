#pragma once
#include "objects/input/AbstractInteractable.h"
#include "platform/serial/SceneEvent.h"

namespace Vaultry::Components {

// The game's own button: runs its event, or while locked counts as a failed attempt at a closed
// door (when it is a door) and reports it to analytics. Value is a plain stored number.
// Scene fields: "_guid", "_priority", "_locked", "_door", "_event"; operations "SetLocked",
// "SetValue", "Interact".
class QuestButton : public Tessel::AbstractInteractable {
public:
    double Value() const override { return _value; }
    void SetValue(double value) override { _value = value; }
    void Interact() override;
    void SetLocked(bool state) { _locked = state; }

    bool Locked() const { return _locked; }
    bool Door() const { return _door; }

    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    bool _locked = false;
    bool _door = false;
    Platform::SceneEvent _event;
    double _value = 0;
};

} // namespace Vaultry::Components
