#pragma once
#include <functional>
#include <memory>
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tweens.h"

namespace Vaultry::Gameplay {

// The full-screen black sprite between levels. Needs a sprite renderer on its object (one is
// added when missing).
class Fade : public Platform::Component {
public:
    static constexpr float FadeOutSeconds = 0.5f;
    static constexpr float FadeInSeconds = 1.5f;

    // Activates the fade, goes from transparent to opaque black (sine in), then calls callback;
    // the fade stays active and black.
    void FadeOut(std::function<void()> callback);
    // Activates the fade, goes from opaque to transparent black (sine out), calls callback, then
    // deactivates the fade object.
    void FadeIn(std::function<void()> callback);

    void Inject(Platform::Container& container) override;
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = std::move(tweens); }
    void Awake() override;
    // The first frame: opaque black, unless a fade already runs.
    void Start() override;

    Platform::Handle<Platform::SpriteRenderer> _renderer;

private:
    Platform::Handle<Platform::SpriteRenderer> Renderer();
    // Starts a colour tween to `to`; a fade still running is stopped first (its callback is dropped).
    void Run(Platform::Color from, Platform::Color to, float seconds, Platform::Ease ease, std::function<void()> done);

    std::shared_ptr<Platform::Tweens> _tweens;
    Platform::TweenId _tween;
    bool _requested = false;
};

} // namespace Vaultry::Gameplay
