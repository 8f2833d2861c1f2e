/*
 * Polls a value each frame and switches the target object on or off to match the threshold's
 * answer.
 */
#include "objects/state/StateActivator.h"
#include "objects/state/StateCodecs.h"
#include "platform/serial/Registry.h"

namespace Tessel::Components {

void StateActivator::Update() {
    auto provider = _provider.Lock();
    auto target = _target.Lock();
    if (!provider || !target) return;
    bool in = _threshold.In(provider->Value());
    // Comparing with the target's own flag, not with its visibility, avoids repeated calls while a
    // parent is inactive.
    if (in != target->ActiveSelf()) target->SetActive(in);
}

void StateActivator::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<StateActivator>("StateActivator")
        .Field("_provider", &StateActivator::_provider)
        .Field("_target", &StateActivator::_target)
        .Field("_threshold", &StateActivator::_threshold);
}

} // namespace Tessel::Components
