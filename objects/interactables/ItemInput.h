#pragma once
#include <memory>
#include <string>
#include "backpack/things/Item.h"
#include "objects/input/AbstractInteractable.h"
#include "platform/serial/SceneEvent.h"

namespace Backpack {
class Cell;
class StackContainer;
} // namespace Backpack

namespace Tessel::Components {

// A place that takes things: a keyhole, a socket. Tapped while the required thing is selected it
// takes one unit (unless the thing is never used up), counts it and runs its event; a removable
// input tapped with nothing selected gives a unit back; any other tap is a failed attempt at a
// closed door and is reported to analytics. A needed quantity of -1 takes the thing without limit.
// Value: the filled fraction, Count / max(Quantity, 1) in 0..1; writing it sets Count.
// Scene fields: "_guid", "_priority", "_item", "_neededQuantity", "_currentCount", "_removable",
// "_locked", "_numbelLevel", "_numbelStep", "_nameStep", "_event"; operations "SetLocked",
// "SetValue", "Interact".
class ItemInput : public AbstractInteractable {
public:
    static constexpr int Unlimited = -1;

    double Value() const override;
    void SetValue(double value) override;
    void Interact() override;
    void SetLocked(bool state) { _locked = state; }

    const Backpack::ThingType& Required() const { return _item; }
    int Quantity() const { return _neededQuantity; }
    int Count() const { return _currentCount; }
    // Clamped to 0..Quantity (only from below when the quantity is unlimited).
    void SetCount(int count);
    bool IsFull() const { return _neededQuantity == _currentCount; }
    bool Locked() const { return _locked; }

    void Inject(Platform::Container& container) override;

    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    void Insert(const Backpack::Cell& selected);

    Backpack::ThingType _item = Backpack::Item::None;
    int _neededQuantity = 1;
    int _currentCount = 0;
    bool _removable = false;
    bool _locked = false;
    std::string _numbelLevel;
    std::string _numbelStep;
    std::string _nameStep;
    Platform::SceneEvent _event;
    std::shared_ptr<Backpack::StackContainer> _inventory;
    Platform::SignalBus* _signals = nullptr; // OnPickUp and OnUse; the container's bus outlives rooms
};

} // namespace Tessel::Components
