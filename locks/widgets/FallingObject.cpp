/*
 * Judges a release by its distance from the anchor and sends an object that fell short back there.
 * Pointer tracking comes from SliderInput, whose Update calls this CheckTrigger. _playing marks a
 * return in progress and is cleared when the tween completes.
 */
#include "locks/widgets/FallingObject.h"
#include <cstdio>
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/serial/Registry.h"

namespace Vaultry::Widgets {

void FallingObject::Inject(Platform::Container& container) {
    SliderInput::Inject(container);
    if (auto tweens = container.TryResolve<Platform::Tweens>()) _tweens = tweens;
}

void FallingObject::CheckTrigger() {
    // A release exactly at the threshold still falls back.
    if (DistanceFromAnchor() > TriggerDistance()) {
        Platform::DebugLog::Write("Succes");
        _event.Invoke();
        SetActive(false);
        return;
    }
    char anchor[96];
    std::snprintf(anchor, sizeof anchor, "Fail (%.2f, %.2f, %.2f)", _anchorPosition.x, _anchorPosition.y,
                  _anchorPosition.z);
    Platform::DebugLog::Write(anchor);
    // Another short release during the return neither repeats the fail action nor starts a second
    // tween.
    if (_playing) return;
    _playing = true;
    _failEvent.Invoke();
    auto tweens = _tweens.lock();
    if (!tweens) {
        gameObject().SetLocalPosition(_anchorPosition);
        // No tween will report completion here, so the flag is cleared by hand; left set, it would
        // block later fail actions.
        _playing = false;
        return;
    }
    std::weak_ptr<Component> weak = weak_from_this();
    tweens->MoveLocalTo(gameObject().Self(), _anchorPosition, _duration)
        .SetEase(Platform::Ease::InQuad)
        .OnComplete([weak] {
            if (auto self = std::static_pointer_cast<FallingObject>(weak.lock())) self->_playing = false;
        });
}

void FallingObject::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<FallingObject>("FallingObject")
        .Base<SliderInput>(registry)
        .Field("_duration", &FallingObject::_duration)
        .Field("_failEvent", &FallingObject::_failEvent);
}

} // namespace Vaultry::Widgets
