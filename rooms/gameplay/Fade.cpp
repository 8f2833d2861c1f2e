/*
 * Fades a black sprite in and out through one shared routine, Run, which activates the object,
 * sets the starting colour, replaces a running tween and starts the new one. The _requested flag
 * it sets keeps Start from painting black over a fade asked for before the first frame.
 */
#include "rooms/gameplay/Fade.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"

namespace Vaultry::Gameplay {

namespace {
constexpr Platform::Color kBlack{0, 0, 0, 1};
constexpr Platform::Color kClear{0, 0, 0, 0};
} // namespace

void Fade::Inject(Platform::Container& container) { _tweens = container.TryResolve<Platform::Tweens>(); }

Platform::Handle<Platform::SpriteRenderer> Fade::Renderer() {
    // The handle is looked up again if the renderer it named is gone.
    if (!_renderer) _renderer = GetComponent<Platform::SpriteRenderer>();
    if (!_renderer) _renderer = gameObject().AddComponent<Platform::SpriteRenderer>();
    return _renderer;
}

void Fade::Awake() { Renderer(); }

void Fade::Start() {
    if (_requested) return;
    if (auto r = Renderer().Lock()) r->SetColor(kBlack);
}

void Fade::FadeOut(std::function<void()> callback) {
    Run(kClear, kBlack, FadeOutSeconds, Platform::Ease::InSine, std::move(callback));
}

void Fade::FadeIn(std::function<void()> callback) {
    auto self = Self<Fade>();
    Run(kBlack, kClear, FadeInSeconds, Platform::Ease::OutSine, [self, callback = std::move(callback)] {
        if (callback) callback();
        // The callback has run by now and may have destroyed the fade, so the handle is locked
        // again before use.
        if (auto f = self.Lock()) f->gameObject().SetActive(false);
    });
}

void Fade::Run(Platform::Color from, Platform::Color to, float seconds, Platform::Ease ease,
               std::function<void()> done) {
    _requested = true;
    gameObject().SetActive(true);
    auto renderer = Renderer();
    if (auto r = renderer.Lock()) r->SetColor(from);
    if (_tween && _tweens) _tweens->Kill(_tween);
    _tween = {};
    if (!_tweens) {
        // Without a tween engine the fade jumps to its end at once.
        if (auto r = renderer.Lock()) r->SetColor(to);
        // Here the callback runs inside the FadeOut or FadeIn call itself, so callers must be
        // ready for it before they call.
        if (done) done();
        return;
    }
    _tween = _tweens->ColorTo(renderer, to, seconds).SetEase(ease).OnComplete(std::move(done));
}

} // namespace Vaultry::Gameplay
