/*
 * Plays a colour change on a sprite in one or two legs. Trigger runs the leg to the end colour,
 * whose completion calls EndStep; that fires _event and, when looping back, runs the return leg
 * that ends in _eventBackwards. Both legs finish at once when there is no tween engine or the
 * duration is 0 or less, so the events can fire before Trigger returns.
 */
#include "rooms/effects/QuestColor.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "rooms/effects/EffectFields.h"

namespace Vaultry::Components {

void QuestColor::Inject(Platform::Container& container) { _tweens = container.TryResolve<Platform::Tweens>(); }

Platform::Handle<Platform::SpriteRenderer> QuestColor::Renderer() {
    // The handle is kept between calls. When it tests empty the renderer is looked up again, and
    // one is added only if that finds none.
    if (!_renderer) _renderer = GetComponent<Platform::SpriteRenderer>();
    if (!_renderer) _renderer = gameObject().AddComponent<Platform::SpriteRenderer>();
    return _renderer;
}

void QuestColor::Awake() { Renderer(); }

void QuestColor::Start() {
    // Replaces the registered "_startColor" with the sprite's own colour, so the field's value
    // counts only for a Trigger that comes before Start.
    if (auto r = Renderer().Lock()) _startColor = r->GetColor();
    if (_playAtStart) Trigger();
}

void QuestColor::Trigger() {
    auto renderer = Renderer();
    auto r = renderer.Lock();
    if (!r) return;
    // A repeated trigger begins from the start colour, not from wherever the last run left the
    // sprite.
    r->SetColor(_startColor);
    if (!_tweens || _duration <= 0) {
        r->SetColor(_endColor);
        EndStep();
        return;
    }
    // The callback keeps a handle and locks it on completion, since the component may be gone by
    // then.
    auto self = Self<QuestColor>();
    _tweens->ColorTo(renderer, _endColor, _duration).SetEase(Platform::Easing(_curve)).OnComplete([self] {
        if (auto c = self.Lock()) c->EndStep();
    });
}

void QuestColor::EndStep() {
    // Fires ahead of the return leg, and also when there is none.
    _event.Invoke();
    if (!_loopBackwards) return;
    auto renderer = Renderer();
    if (!_tweens || _duration <= 0) {
        if (auto r = renderer.Lock()) r->SetColor(_startColor);
        _eventBackwards.Invoke();
        return;
    }
    auto self = Self<QuestColor>();
    _tweens->ColorTo(renderer, _startColor, _duration).SetEase(Platform::Easing(_curveBackwards)).OnComplete([self] {
        if (auto c = self.Lock()) c->_eventBackwards.Invoke();
    });
}

void QuestColor::RegisterType(Platform::ComponentRegistry& registry) {
    using C = QuestColor;
    registry.Register<C>("QuestColor")
        .Field("_startColor", &C::_startColor)
        .Field("_endColor", &C::_endColor)
        .Field("_curve", Effects::KeyedCurve<C>(&C::_curve))
        .Field("_curveBackwards", Effects::KeyedCurve<C>(&C::_curveBackwards))
        .Field("_duration", Effects::Seconds<C>(&C::_duration, true))
        .Field("_playAtStart", &C::_playAtStart)
        .Field("_loopBackwards", &C::_loopBackwards)
        .Field("_event", &C::_event)
        .Field("_eventBackwards", &C::_eventBackwards)
        .Required("_duration")
        .Op("Trigger", &C::Trigger);
}

} // namespace Vaultry::Components
