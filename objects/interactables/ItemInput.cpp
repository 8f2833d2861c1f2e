/*
 * Takes units of a required thing from the inventory's selected cell and keeps a count, which
 * Value shows as a fraction. Interact chooses between inserting, giving back and refusing. Taps
 * and SetValue change the count through SetCount, which keeps it in range, while a count loaded
 * from the scene is stored as it stands. Without an inventory nothing counts as selected and
 * nothing can be given back.
 */
#include "objects/interactables/ItemInput.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include "backpack/containers/Signals.h"
#include "backpack/containers/StackContainer.h"
#include "backpack/things/ThingTypeCodec.h"
#include "objects/interactables/ClosedDoorReport.h"
#include "platform/di/Container.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

void ItemInput::Inject(Platform::Container& container) {
    _inventory = container.TryResolve<Backpack::StackContainer>();
    auto& signals = container.Signals();
    // One pointer serves both signals, so if either is undeclared neither is fired.
    if (signals.IsDeclared<Backpack::Signals::OnPickUp>() && signals.IsDeclared<Backpack::Signals::OnUse>())
        _signals = &signals;
    AbstractInteractable::Inject(container);
}

double ItemInput::Value() const {
    // Quantities of 0 and -1 divide by 1, which avoids a zero or negative divisor. A count of 2
    // out of 4 gives 0.5.
    float v = static_cast<float>(_currentCount) / static_cast<float>(std::max(_neededQuantity, 1));
    return std::clamp(v, 0.0f, 1.0f);
}

void ItemInput::SetValue(double value) {
    double count = std::floor(value * _neededQuantity);
    // A NaN would pass through the clamp below, and converting it to int is undefined.
    if (std::isnan(count)) count = 0;
    // Clamped while still a double, so that no number overflows the conversion.
    double top = _neededQuantity >= 0 ? _neededQuantity : static_cast<double>(std::numeric_limits<int>::max());
    SetCount(static_cast<int>(std::clamp(count, 0.0, top)));
}

void ItemInput::SetCount(int count) {
    count = std::max(count, 0);
    if (_neededQuantity >= 0) count = std::min(count, _neededQuantity);
    _currentCount = count;
}

void ItemInput::Interact() {
    if (_locked) return;
    const Backpack::Cell* selected = _inventory ? _inventory->Selected() : nullptr;
    // A matching selection goes to Insert even when the input is full; the tap then ends there
    // without a refusal.
    if (selected && selected->Contains(_item)) {
        Insert(*selected);
        return;
    }
    // Giving back needs nothing selected; with a different thing selected the tap falls through to
    // the refusal.
    if (_removable && _currentCount > 0 && !selected) {
        // The inventory has to accept the unit before the count drops, so a failed Put changes no
        // count and fires no signal.
        if (!_inventory || !_inventory->Put(_item, 1)) return;
        SetCount(_currentCount - 1);
        if (_signals) _signals->Fire(Backpack::Signals::OnPickUp{_item, gameObject().Position()});
        return;
    }
    ClosedDoorReport::Send("Door", _numbelLevel);
    Answer(Signals::OnRefused{gameObject().Self()});
}

void ItemInput::Insert(const Backpack::Cell& selected) {
    // Full at 3 of 3, and from the start when the quantity is 0: nothing is taken and the event
    // does not run.
    if (_neededQuantity != Unlimited && _currentCount >= _neededQuantity) return;
    // The cell is read before Remove changes the inventory it came from. The inventory is not null
    // here, because Interact got the cell from it.
    if (!selected.Thing()->Infinity) _inventory->Remove(_item);
    // An unlimited input leaves its count alone, however many units go in.
    if (_neededQuantity != Unlimited) SetCount(_currentCount + 1);
    if (_signals) _signals->Fire(Backpack::Signals::OnUse{});
    _event.Invoke();
}

void ItemInput::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<ItemInput>("ItemInput")
        .Base<AbstractInteractable>(registry)
        .Field("_item", &ItemInput::_item)
        .Field("_neededQuantity",
               [](ItemInput& c, const nlohmann::json& j, Platform::LoadContext& ctx) {
                   int n = 0;
                   Platform::FieldCodec<int>::Read(j, n, ctx);
                   // -1, 0 and 5 pass, -2 fails; the member is written only after this check.
                   if (n < Unlimited) ctx.Fail("expected -1 (no limit) or a quantity of 0 or more, got " + std::to_string(n));
                   c._neededQuantity = n;
               })
        .Field("_currentCount", &ItemInput::_currentCount)
        .Field("_removable", &ItemInput::_removable)
        .Field("_locked", &ItemInput::_locked)
        .Field("_numbelLevel", &ItemInput::_numbelLevel)
        .Field("_numbelStep", &ItemInput::_numbelStep)
        .Field("_nameStep", &ItemInput::_nameStep)
        .Field("_event", &ItemInput::_event)
        .Op("SetLocked", &ItemInput::SetLocked)
        .Op("SetValue", &ItemInput::SetValue)
        .Op("Interact", &ItemInput::Interact);
}

} // namespace Tessel::Components
