/*
 * Moves a thing from the room into the inventory on a tap. Once the inventory accepts the unit,
 * Interact signals the pickup, runs the scene event and ends with SetValue, which sets both the
 * picked-up flag and the object's visibility.
 */
#include "objects/interactables/ItemInstance.h"
#include "backpack/containers/Signals.h"
#include "backpack/containers/StackContainer.h"
#include "backpack/things/ThingTypeCodec.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

void ItemInstance::Inject(Platform::Container& container) {
    _inventory = container.TryResolve<Backpack::StackContainer>();
    auto& signals = container.Signals();
    if (signals.IsDeclared<Backpack::Signals::OnPickUp>()) _onPickUp = &signals;
    AbstractInteractable::Inject(container);
}

void ItemInstance::SetValue(double value) {
    // The two tests are independent: 0.5 hides the object, yet Value then reads 0.
    _pickedUp = value == 1.0;
    gameObject().SetActive(value == 0.0);
}

void ItemInstance::Interact() {
    if (_locked) return;
    // If the inventory does not take the unit, the object stays as it is and can be tapped again.
    if (!_inventory || !_inventory->Put(_item, 1)) return;
    Platform::Log::Info("Key");
    if (_onPickUp) _onPickUp->Fire(Backpack::Signals::OnPickUp{_item, gameObject().Position()});
    _event.Invoke();
    // Comes last, so the signal and the event run before this line deactivates the object.
    SetValue(1);
}

void ItemInstance::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<ItemInstance>("ItemInstance")
        .Base<AbstractInteractable>(registry)
        .Field("_item", &ItemInstance::_item)
        .Field("_locked", &ItemInstance::_locked)
        .Field("_event", &ItemInstance::_event)
        .Op("SetLocked", &ItemInstance::SetLocked)
        .Op("SetValue", &ItemInstance::SetValue)
        .Op("Interact", &ItemInstance::Interact);
}

} // namespace Tessel::Components
