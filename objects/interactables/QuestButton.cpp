/*
 * Runs a scene event on a tap while unlocked; on a locked door it sends the closed-door report and
 * then answers with a refusal. The stored value plays no part in that choice.
 */
#include "objects/interactables/QuestButton.h"
#include "objects/interactables/ClosedDoorReport.h"
#include "platform/log/Log.h"
#include "platform/serial/Registry.h"

namespace Vaultry::Components {

void QuestButton::Interact() {
    if (!_locked) {
        Platform::Log::Info("click");
        _event.Invoke();
    } else if (_door) {
        // A locked button that is not a door never gets here: it ignores the tap, with no report
        // and no answer.
        Tessel::Components::ClosedDoorReport::Send("locked");
        Answer(Tessel::Signals::OnRefused{gameObject().Self()});
    }
}

void QuestButton::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<QuestButton>("QuestButton")
        .Base<Tessel::AbstractInteractable>(registry)
        .Field("_locked", &QuestButton::_locked)
        .Field("_door", &QuestButton::_door)
        .Field("_event", &QuestButton::_event)
        .Op("SetLocked", &QuestButton::SetLocked)
        .Op("SetValue", &QuestButton::SetValue)
        .Op("Interact", &QuestButton::Interact);
}

} // namespace Vaultry::Components
