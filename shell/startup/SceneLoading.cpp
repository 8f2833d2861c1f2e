#include "shell/startup/SceneLoading.h"
#include <algorithm>
#include <stdexcept>
#include "platform/di/Container.h"
#include "platform/time/Clock.h"

namespace Common {

void SceneLoading::Inject(Platform::Container& container) {
    if (auto s = container.TryResolve<ISceneSwitcher>()) _switcher = s;
}

void SceneLoading::Update() {
    _time += Time().DeltaTime();
    if (_operation) {
        StepLoad();
        return;
    }
    if (_delay - _time < 0 && !_loading) StartLoad();
}

// The switch may replace the scene that holds this component, so nothing here touches a member
// after handing over to the switcher.
void SceneLoading::StartLoad() {
    _loading = true; // never a second load, even if this one fails
    auto switcher = _switcher.lock();
    if (!switcher) throw std::logic_error("SceneLoading cannot load '" + _level + "': no scene switcher is bound");
    std::string level = _level;
    if (!_coroutine) {
        switcher->Load(level);
        return;
    }
    _progress = 0;
    _operation = switcher->LoadAsync(level);
    if (!_operation) throw std::logic_error("SceneLoading could not start loading '" + level + "'");
    StepLoad();
}

void SceneLoading::StepLoad() {
    float p = _operation->Progress();
    if (p < kReadyProgress) {
        _progress = std::max(_progress, p);
        return;
    }
    auto operation = std::move(_operation);
    operation->AllowActivation();
}

} // namespace Common
