#pragma once
#include <memory>
#include "locks/widgets/Button.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class AudioSource;
}

namespace Vaultry::Widgets {

// A button that answers a press with a short squeeze: it shrinks to 0.75 while its first child
// grows to 1.15, and the callback runs when the squeeze ends. The scales are not animated back;
// the next press starts again from 1.
class RoundButton : public Button {
public:
    struct Settings {
        Platform::AnimationCurve Ease = Platform::AnimationCurve::EaseInOut(0, 0, 1, 1);
        float Duration = 0.2f;
        std::shared_ptr<Platform::SoundClip> Sound; // played on press, if set
        Platform::Handle<Platform::AudioSource> Source; // not used by the button
    };

    void Click() override;

    // Its own transform and its first child's, taken each time it is enabled.
    void OnEnable() override;
    // Takes the settings record (the defaults above when none is bound), the sound player and
    // the tween engine. Without a tween engine a press completes at once.
    void Inject(Platform::Container& container) override;

    const Settings& GetSettings() const { return *_settings; }
    void SetSettings(std::shared_ptr<Settings> settings);
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = tweens; }

    // "RoundButton": takes "Widgets.Button" first.
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    std::shared_ptr<Settings> _settings = std::make_shared<Settings>();
    Platform::Handle<Common::AudioPlayer> _audio;
    std::weak_ptr<Platform::Tweens> _tweens;
    Platform::Handle<Platform::GameObject> _it, _child;
    Platform::TweenId _squeeze, _grow;
};

} // namespace Vaultry::Widgets
