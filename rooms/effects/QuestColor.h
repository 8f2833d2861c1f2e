#pragma once
#include <memory>
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/serial/SceneEvent.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class ComponentRegistry;
}

namespace Vaultry::Components {

// Tints its sprite from the colour it starts with to an end colour, and optionally back once
// per trigger. Needs a sprite renderer on its object (one is added when missing).
class QuestColor : public Platform::Component {
public:
    // From the start colour to the end colour over _duration eased by _curve, then _event; with
    // _loopBackwards, back to the start colour eased by _curveBackwards, then _eventBackwards.
    // A duration of 0 or less jumps to each end at once.
    void Trigger();

    void Inject(Platform::Container& container) override;
    void Awake() override;
    // Takes the sprite's colour as the start colour, then plays if _playAtStart is set.
    void Start() override;

    Platform::Color StartColor() const { return _startColor; }
    Platform::Color EndColor() const { return _endColor; }
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = std::move(tweens); }

    // "QuestColor": "_startColor", "_endColor", "_curve", "_curveBackwards", "_duration"
    // (required, above 0), "_playAtStart", "_loopBackwards", "_event", "_eventBackwards";
    // operation "Trigger".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    void EndStep();
    Platform::Handle<Platform::SpriteRenderer> Renderer();

    Platform::Color _startColor{1, 1, 1, 1};
    Platform::Color _endColor{1, 1, 1, 1};
    Platform::AnimationCurve _curve;
    Platform::AnimationCurve _curveBackwards;
    float _duration = 0;
    bool _playAtStart = false;
    bool _loopBackwards = false;
    Platform::SceneEvent _event;
    Platform::SceneEvent _eventBackwards;
    Platform::Handle<Platform::SpriteRenderer> _renderer;

    std::shared_ptr<Platform::Tweens> _tweens;
};

} // namespace Vaultry::Components
