#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/RectTransform.h"
#include "shell/startup/SceneLoading.h"

namespace Platform {
class ComponentRegistry;
}

namespace Vaultry {

// The start scene's progress bar: stretches its fill with the scene loader's progress (a load
// counts as complete at 0.95, when it is ready to activate).
class ProgressBar : public Platform::Component {
public:
    void Update() override;
    Platform::Handle<Common::SceneLoading> _loading;
    Platform::Handle<Platform::RectTransform> _fill;
    float _width = 800;
};

void RegisterLoadingComponents(Platform::ComponentRegistry& registry);

} // namespace Vaultry
