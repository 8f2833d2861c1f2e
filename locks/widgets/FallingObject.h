#pragma once
#include <memory>
#include "locks/widgets/SliderInput.h"
#include "platform/tween/Tweens.h"

namespace Vaultry::Widgets {

// A slider that falls back: released short of the threshold it runs its fail action and eases
// back to its anchor (quadratic ease-in over the duration); released beyond it, it runs its
// action and stops following the pointer. Every release beyond the threshold runs the action.
class FallingObject : public SliderInput {
public:
    void CheckTrigger() override;

    // Takes the pointer service and the tween engine; without a tween engine the object jumps back.
    void Inject(Platform::Container& container) override;
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = tweens; }

    bool Playing() const { return _playing; }
    Platform::SceneEvent& FailEvent() { return _failEvent; }
    void SetDuration(float seconds) { _duration = seconds; }

    // "FallingObject": the fields and operations of "SliderInput", "_duration", "_failEvent".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    float _duration = 0;
    Platform::SceneEvent _failEvent;
    bool _playing = false;
    std::weak_ptr<Platform::Tweens> _tweens;
};

} // namespace Vaultry::Widgets
