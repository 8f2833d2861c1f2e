#pragma once
#include "objects/state/Threshold.h"
#include "objects/values/IValue.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Platform {
class ComponentRegistry;
}

namespace Tessel::Components {

// Shows its target while the provider's value passes the threshold and hides it otherwise. Only
// the target's own active flag is changed, and only when it differs.
class StateActivator : public Platform::Component {
public:
    void Update() override;

    void SetProvider(Platform::Handle<IValue> provider) { _provider = std::move(provider); }
    void SetTarget(Platform::Handle<Platform::GameObject> target) { _target = std::move(target); }
    void SetThreshold(Threshold threshold) { _threshold = std::move(threshold); }

    // "StateActivator": "_provider", "_target", "_threshold".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    Platform::Handle<IValue> _provider;
    Platform::Handle<Platform::GameObject> _target;
    Threshold _threshold;
};

} // namespace Tessel::Components
