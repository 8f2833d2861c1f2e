#pragma once
#include <memory>
#include <string>
#include "platform/scene/Component.h"
#include "shell/startup/ISceneSwitcher.h"

namespace Common {

// Leads from a start scene to the scene named _level once _delay seconds have passed, at once or
// loading in the background. Starts at most one load.
class SceneLoading : public Platform::Component {
public:
    static constexpr float kReadyProgress = 0.95f;

    // The last recorded load progress, 0 to 1.
    float Progress() const { return _progress; }
    bool Loading() const { return _loading; }

    // Held weakly: the switcher (the game) owns the scene this component is in. One that is gone
    // counts as none.
    void SetSwitcher(const std::shared_ptr<ISceneSwitcher>& switcher) { _switcher = switcher; }
    void Inject(Platform::Container& container) override;
    void Update() override;

    float _delay = 0;
    std::string _level;
    bool _coroutine = false;

private:
    void StartLoad();
    // One step of the background load: records progress, or allows activation once ready.
    void StepLoad();

    std::weak_ptr<ISceneSwitcher> _switcher;
    std::shared_ptr<ILoadOperation> _operation;
    float _progress = 0;
    float _time = 0;
    bool _loading = false;
};

} // namespace Common
