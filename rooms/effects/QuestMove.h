#pragma once
#include <memory>
#include "platform/scene/Component.h"
#include "platform/serial/SceneEvent.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class ComponentRegistry;
}

namespace Vaultry::Components {

// Moves its object to a marker (a drawer sliding out, a cupboard pushed aside) or turns it to an
// angle, then runs its event.
class QuestMove : public Platform::Component {
public:
    // For _duration seconds, every frame starts a fresh move to where the marker is now, lasting
    // _duration with _ease (the object follows a marker that moves, and eases in behind it);
    // the event runs when that time is up, while the last move may still be on its way. A
    // duration of 0 or less jumps to the marker and runs the event at once.
    void Trigger();
    // Turns the object to angle degrees about the screen axis, the shortest way, over _duration,
    // then runs the event (at once for a duration of 0 or less).
    void RotateToAngle(float angle);

    void Inject(Platform::Container& container) override;
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = std::move(tweens); }
    void SetTarget(Platform::Handle<Platform::GameObject> marker) { _targetPosition = std::move(marker); }
    void SetDuration(float seconds) { _duration = seconds; }
    void SetEase(Platform::Ease ease) { _ease = ease; }
    Platform::SceneEvent& Event() { return _event; }

    // "QuestMove": "_targetPosition" (required), "_duration" (required, above 0), "_ease",
    // "_event"; operations "Trigger" and "RotateToAngle".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    void MoveTowardMarker();

    Platform::Handle<Platform::GameObject> _targetPosition;
    float _duration = 0;
    Platform::Ease _ease = Platform::kDefaultEase;
    Platform::SceneEvent _event;

    std::shared_ptr<Platform::Tweens> _tweens;
};

} // namespace Vaultry::Components
