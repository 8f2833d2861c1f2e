#pragma once
#include <memory>
#include <string>
#include "platform/audio/AudioClip.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/serial/SceneEvent.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class ComponentRegistry;
}
namespace Common {
class AudioPlayer;
}

namespace Vaultry::Components {

// A jump scare: once its object is active and its delay has passed, its picture grows from tiny
// to past the screen edges while it brightens, with a scream, settles back, and fades out red;
// then its event runs. Once per object lifetime. Needs a sprite renderer on its object (one is
// added when missing).
class Screamer : public Platform::Component {
public:
    static constexpr float StartScale = 0.1f;
    static constexpr float SettleSeconds = 0.2f;

    // Starts the scare by switching its object on (it then waits its delay); does nothing once
    // the object is on or the scare has run.
    void Trigger();

    void Inject(Platform::Container& container) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    bool Activated() const { return _activated; }
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = std::move(tweens); }

    // "Screamer": "_delay", "_scream", "_fadeIn", "_fadeOut", "_darkness", "_event", "_minScale";
    // operation "Trigger".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    void Scare();
    void Settle();
    void FadeOut();
    Platform::Handle<Platform::SpriteRenderer> Sprite();

    float _delay = 0;
    std::shared_ptr<Platform::SoundClip> _scream;
    std::string _screamPath;
    float _fadeIn = 0;
    float _fadeOut = 0;
    Platform::Handle<Platform::GameObject> _darkness;
    Platform::SceneEvent _event;
    float _minScale = 0;
    Platform::Handle<Common::AudioPlayer> _audioPlayer;
    Platform::Handle<Platform::SpriteRenderer> _sprite;
    bool _activated = false;

    std::shared_ptr<Platform::Tweens> _tweens;
};

} // namespace Vaultry::Components
