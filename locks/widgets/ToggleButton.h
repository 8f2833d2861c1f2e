#pragma once
#include <functional>
#include <memory>
#include "platform/scene/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Clickable.h"
#include "platform/ui/UiGraphic.h"
#include "platform/ui/UiGroup.h"

namespace Platform {
class ComponentRegistry;
}

namespace Vaultry::Widgets {

// An on/off switch of the views (sound, music). Its first child is the mark of the off state: it
// fades out (alpha 0) when the switch is on and in (alpha 1) when it is off, over 0.3 seconds.
// A click calls the bound function, which changes the setting and returns its new state.
class ToggleButton : public Platform::Clickable {
public:
    static constexpr float kFadeSeconds = 0.3f;

    // Binds the click: the widget's scale is reset to 1, then SetState(toggle()).
    void Listen(std::function<bool()> toggle);
    void Unlisten();
    bool Listening() const { return HasOnClick(); }

    void SetState(bool value);
    bool State() const { return _state; }
    // Fade the mark out / in without changing the state.
    void On();
    void Off();

    // Its own transform and the widget of its first child (a UI group there, else its graphic),
    // taken each time it is enabled.
    void OnEnable() override;
    // Takes the tween engine; without one the mark changes at once.
    void Inject(Platform::Container& container) override;
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = tweens; }

    // "ToggleButton": "_state"; operations "SetState", "On", "Off", "Unlisten".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    void FadeChild(float alpha);

    std::function<bool()> _toggle;
    bool _state = false;
    Platform::Handle<Platform::UiGroup> _childGroup;
    Platform::Handle<Platform::UiGraphic> _child;
    Platform::Handle<Platform::GameObject> _it;
    std::weak_ptr<Platform::Tweens> _tweens;
    Platform::TweenId _fade;
};

} // namespace Vaultry::Widgets
