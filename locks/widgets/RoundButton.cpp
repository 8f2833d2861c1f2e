/*
 * Answers a press with two scale tweens, one shrinking the button and one growing its first child,
 * and holds the callback back until the shrink ends. OnEnable collects the objects to scale and
 * Inject the services, so both belong before the first press. Without a tween engine the end
 * scales are set directly and the callback runs within Click.
 */
#include "locks/widgets/RoundButton.h"
#include "platform/di/Container.h"
#include "platform/serial/Registry.h"
#include "shell/audio/AudioPlayer.h"

namespace Vaultry::Widgets {

void RoundButton::SetSettings(std::shared_ptr<Settings> settings) {
    // Ignoring a null record keeps _settings non-null, which Click and GetSettings rely on when
    // they dereference it.
    if (settings) _settings = std::move(settings);
}

void RoundButton::OnEnable() {
    _it = gameObject().Self();
    const auto& children = gameObject().Children();
    _child = children.empty() ? Platform::Handle<Platform::GameObject>() : Platform::Handle<Platform::GameObject>(children.front());
}

void RoundButton::Inject(Platform::Container& container) {
    // The base takes its own Settings type, so its press sound and the sound in this class's
    // record are separate and both can play.
    Button::Inject(container);
    SetSettings(container.TryResolve<Settings>());
    if (auto player = container.TryResolve<Common::AudioPlayer>()) _audio = player;
    if (auto tweens = container.TryResolve<Platform::Tweens>()) _tweens = tweens;
}

void RoundButton::Click() {
    const Settings& s = *_settings;
    auto tweens = _tweens.lock();
    auto it = _it.Lock();
    auto child = _child.Lock();
    if (tweens) {
        // A press during the last squeeze finishes that one first (its callback included), so
        // that this one starts from 1 again and every press completes once.
        tweens->Kill(_squeeze, true);
        tweens->Kill(_grow, true);
    }
    // Completion depends on the button's own squeeze; the child's growth never delays it.
    bool completeNow = !(tweens && it);
    if (it) it->SetLocalScale({1, 1, 1});
    if (!completeNow) {
        std::weak_ptr<Component> weak = weak_from_this();
        _squeeze = tweens->ScaleTo(_it, 0.75f, s.Duration).SetEase(s.Ease).OnComplete([weak] {
            if (auto self = std::static_pointer_cast<RoundButton>(weak.lock())) self->OnComplete();
        });
    } else if (it) {
        it->SetLocalScale({0.75f, 0.75f, 0.75f});
    }
    if (child) {
        child->SetLocalScale({1, 1, 1});
        if (tweens) _grow = tweens->ScaleTo(_child, 1.15f, s.Duration).SetEase(s.Ease);
        else child->SetLocalScale({1.15f, 1.15f, 1.15f});
    }
    if (s.Sound)
        if (auto player = _audio.Lock()) player->Play(s.Sound);
    if (completeNow) OnComplete();
}

void RoundButton::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<RoundButton>("RoundButton").Base<Button>(registry);
}

} // namespace Vaultry::Widgets
