#pragma once
#include <memory>
#include "backpack/things/ThingType.h"
#include "objects/input/AbstractInteractable.h"
#include "platform/serial/SceneEvent.h"

namespace Backpack {
class StackContainer;
}

namespace Tessel::Components {

// A thing lying in the room (on an object with a 2D collider). A tap puts one unit of it into the
// inventory; then it fires OnPickUp, runs its event and hides itself for good.
// Value: 1 once picked up, 0 while it lies in the room; reading gives back what writing set.
// Writing exactly 0 shows the object, anything else hides it.
// Scene fields: "_guid", "_priority", "_item", "_locked", "_event"; operations "SetLocked",
// "SetValue", "Interact".
class ItemInstance : public AbstractInteractable {
public:
    double Value() const override { return _pickedUp ? 1.0 : 0.0; }
    void SetValue(double value) override;
    void Interact() override;
    void SetLocked(bool state) { _locked = state; }

    const Backpack::ThingType& Item() const { return _item; }
    bool Locked() const { return _locked; }
    bool PickedUp() const { return _pickedUp; }

    void Inject(Platform::Container& container) override;

    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    Backpack::ThingType _item;
    bool _locked = false;
    Platform::SceneEvent _event;
    std::shared_ptr<Backpack::StackContainer> _inventory;
    Platform::SignalBus* _onPickUp = nullptr; // the container's bus; it outlives rooms
    bool _pickedUp = false;
};

} // namespace Tessel::Components
