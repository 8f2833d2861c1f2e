/*
 * Moves or turns an object with tweens and fires one event at the end. Trigger runs a timer whose
 * steps call MoveTowardMarker, which reads the marker's position afresh and starts another move;
 * RotateToAngle uses a single tween of its own. Both finish within the call when there is no tween
 * engine or the duration is 0 or less.
 */
#include "rooms/effects/QuestMove.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "rooms/effects/EffectFields.h"

namespace Vaultry::Components {

void QuestMove::Inject(Platform::Container& container) { _tweens = container.TryResolve<Platform::Tweens>(); }

void QuestMove::MoveTowardMarker() {
    auto marker = _targetPosition.Lock();
    // A marker that is gone leaves the object where it is, yet Trigger still fires _event.
    if (!marker) return;
    if (!_tweens || _duration <= 0) {
        gameObject().SetPosition(marker->Position());
        return;
    }
    // Moves started later step later, so the newest move is the one that shows.
    _tweens->MoveTo(gameObject().Self(), marker->Position(), _duration).SetEase(_ease);
}

void QuestMove::Trigger() {
    if (!_tweens || _duration <= 0) {
        MoveTowardMarker();
        _event.Invoke();
        return;
    }
    auto self = Self<QuestMove>();
    // The timer is linear so that progress follows elapsed time; _ease shapes only the moves
    // started inside it. With _duration 2, the step at 1 second starts a move that would itself
    // take 2 seconds.
    _tweens->Run(Self(), _duration, [self](float progress) {
        auto m = self.Lock();
        if (!m) return;
        m->MoveTowardMarker();
        if (progress >= 1) m->_event.Invoke();
    }).SetEase(Platform::Ease::Linear);
}

void QuestMove::RotateToAngle(float angle) {
    if (!_tweens || _duration <= 0) {
        gameObject().SetRotationZ(angle);
        _event.Invoke();
        return;
    }
    auto self = Self<QuestMove>();
    _tweens->RotateWorldTo(gameObject().Self(), angle, _duration).OnComplete([self] {
        if (auto m = self.Lock()) m->_event.Invoke();
    });
}

void QuestMove::RegisterType(Platform::ComponentRegistry& registry) {
    using M = QuestMove;
    registry.Register<M>("QuestMove")
        .Field("_targetPosition", &M::_targetPosition)
        .Field("_duration", Effects::Seconds<M>(&M::_duration, true))
        .Field("_ease", Effects::EaseName<M>(&M::_ease))
        .Field("_event", &M::_event)
        .Required("_targetPosition", "_duration")
        .Op("Trigger", &M::Trigger)
        .Op("RotateToAngle", &M::RotateToAngle);
}

} // namespace Vaultry::Components
