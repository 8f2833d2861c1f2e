/*
 * Plays a scare as a chain of steps. Update counts the delay down and calls Scare, which leads to
 * Settle, then to FadeOut, which ends by firing _event. With tweens each step starts the next from
 * a completion callback; without them the steps call each other directly and the chain ends inside
 * one Update. _darkness is hidden in Start, shown in Scare and faded in FadeOut.
 */
#include "rooms/effects/Screamer.h"
#include "platform/assets/Assets.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "rooms/effects/EffectFields.h"
#include "shell/audio/AudioPlayer.h"

namespace Vaultry::Components {

using Platform::Color;
using Platform::Vec3;

namespace {
constexpr Color kClear{0, 0, 0, 0};
constexpr Color kWhite{1, 1, 1, 1};
// Red with no alpha, so a fade from white reddens the picture while it vanishes.
constexpr Color kClearRed{1, 0, 0, 0};
constexpr Vec3 kPeakScale{3.5f, 3.5f, 2.5f};
} // namespace

void Screamer::Inject(Platform::Container& container) {
    _tweens = container.TryResolve<Platform::Tweens>();
    // Assigned only when one is found, so a failed lookup keeps the player already held.
    if (auto player = container.TryResolve<Common::AudioPlayer>()) _audioPlayer = player;
    // The path has to be set before injection, as it is turned into a clip here; a clip already
    // held is not loaded again.
    if (!_scream && !_screamPath.empty())
        if (auto assets = container.TryResolve<Platform::Assets>()) _scream = assets->Load<Platform::SoundClip>(_screamPath);
}

Platform::Handle<Platform::SpriteRenderer> Screamer::Sprite() {
    if (!_sprite) _sprite = GetComponent<Platform::SpriteRenderer>();
    if (!_sprite) _sprite = gameObject().AddComponent<Platform::SpriteRenderer>();
    return _sprite;
}

void Screamer::Awake() { Sprite(); }

void Screamer::Trigger() {
    // The _activated test covers an object that was switched off again after its scare.
    if (_activated || gameObject().ActiveSelf()) return;
    gameObject().SetActive(true);
}

void Screamer::Start() {
    if (auto d = _darkness.Lock()) d->SetActive(false);
    Platform::DebugLog::Write(std::string("activated=") + (_activated ? "true" : "false"));
    if (_activated) return;
    if (auto s = Sprite().Lock()) s->SetColor(kClear);
    gameObject().SetLocalScale({StartScale, StartScale, StartScale});
}

void Screamer::Update() {
    // With _delay 0.5 and frames of 0.2 seconds the rest goes 0.3, 0.1, -0.1, so the scare begins
    // in the third update; with 0 it begins in the first.
    if (_delay > 0) _delay -= Time().DeltaTime();
    if (_delay > 0 || _activated) return;
    // Set before Scare, because without tweens _event fires inside that call and its listeners
    // must already find the scare marked as run.
    _activated = true;
    Scare();
}

void Screamer::Scare() {
    if (auto d = _darkness.Lock()) d->SetActive(true);
    if (auto player = _audioPlayer.Lock()) player->Play(_scream);
    if (!_tweens) {
        // Without a tween engine every step jumps to its end.
        if (auto s = Sprite().Lock()) s->SetColor(kWhite);
        gameObject().SetLocalScale(kPeakScale);
        Settle();
        return;
    }
    // Full brightness comes at three quarters of the growth: with _fadeIn 0.4 the colour takes 0.3
    // seconds and the scale 0.4. Only the scale tween carries the chain on.
    _tweens->ColorTo(Sprite(), kWhite, _fadeIn * 0.75f);
    auto self = Self<Screamer>();
    _tweens->ScaleTo(gameObject().Self(), kPeakScale, _fadeIn).OnComplete([self] {
        if (auto s = self.Lock()) s->Settle();
    });
}

void Screamer::Settle() {
    // A scale of 0 counts as unset and becomes 2; other values are used as given.
    if (_minScale == 0) _minScale = 2;
    const Vec3 rest{_minScale, _minScale, _minScale};
    if (!_tweens) {
        gameObject().SetLocalScale(rest);
        FadeOut();
        return;
    }
    auto self = Self<Screamer>();
    _tweens->ScaleTo(gameObject().Self(), rest, SettleSeconds).OnComplete([self] {
        if (auto s = self.Lock()) s->FadeOut();
    });
}

void Screamer::FadeOut() {
    auto darkness = _darkness.Lock();
    auto plate = darkness ? darkness->GetComponent<Platform::SpriteRenderer>() : Platform::Handle<Platform::SpriteRenderer>();
    if (!_tweens) {
        if (auto p = plate.Lock()) p->SetColor(kClearRed);
        if (auto s = Sprite().Lock()) s->SetColor(kClearRed);
        _event.Invoke();
        return;
    }
    // The plate fades four times as long as the picture, and _event follows the picture: with
    // _fadeOut 0.5 the event fires at 0.5 seconds while the plate fades until 2.
    if (plate) _tweens->ColorTo(plate, kClearRed, _fadeOut * 4);
    auto self = Self<Screamer>();
    _tweens->ColorTo(Sprite(), kClearRed, _fadeOut).OnComplete([self] {
        if (auto s = self.Lock()) s->_event.Invoke();
    });
}

void Screamer::RegisterType(Platform::ComponentRegistry& registry) {
    using S = Screamer;
    registry.Register<S>("Screamer")
        .Field("_delay", Effects::Seconds<S>(&S::_delay, false))
        .Field("_scream", Effects::SoundPath<S>(&S::_screamPath))
        .Field("_fadeIn", Effects::Seconds<S>(&S::_fadeIn, false))
        .Field("_fadeOut", Effects::Seconds<S>(&S::_fadeOut, false))
        .Field("_darkness", &S::_darkness)
        .Field("_event", &S::_event)
        .Field("_minScale", &S::_minScale)
        .Op("Trigger", &S::Trigger);
}

} // namespace Vaultry::Components
