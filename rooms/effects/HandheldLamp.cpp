/*
 * Moves a lit window about a dark area and, once triggered, plays a timed ending. Until then,
 * Update advances _time, LightCenter turns it into a position, and Place fits the light, its dark
 * plate and the four strips to that position. The trigger stops this movement and StartEnding
 * fades to black, after which Scream shows the picture, plays the sound and finally switches the
 * lamp's object off. Without a tween service the same steps run at once, with the final colours
 * set directly.
 */
#include "rooms/effects/HandheldLamp.h"
#include <cmath>
#include <nlohmann/json.hpp>
#include "platform/assets/Assets.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "rooms/effects/EffectFields.h"
#include "services/analytics/ActionList.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsSingle.h"
#include "shell/audio/AudioPlayer.h"

namespace Vaultry::Gameplay {

using Platform::Color;
using Platform::Vec2;
using Platform::Vec3;

namespace {
float Distance(Vec2 a, Vec2 b) { return std::hypot(b.x - a.x, b.y - a.y); }

// An empty or expired handle is skipped, so a room may leave out any of the strips.
void Set(const Platform::Handle<Platform::GameObject>& strip, Vec3 scale, Vec3 position) {
    if (auto g = strip.Lock()) {
        g->SetLocalScale(scale);
        g->SetLocalPosition(position);
    }
}
} // namespace

// Measures the whole loop, then walks it again until the segment holding the wanted distance is
// found. For the square (0,0), (4,0), (4,4), (0,4) and f = 0.375, length is 16 and along is 6. The
// first segment reaches 4, the second 8, so the point lies 2 into the second: (4,2).
Vec2 HandheldLamp::PathPoint(const std::vector<Vec2>& points, float f) {
    const size_t n = points.size();
    float length = 0;
    // The modulo closes the path: at i = n the end point is points[0].
    for (size_t i = 1; i <= n; ++i) length += Distance(points[i - 1], points[i % n]);
    const float along = f * length;
    float reached = 0;
    for (size_t i = 1; i <= n; ++i) {
        Vec2 start = points[i - 1], end = points[i % n];
        float segment = Distance(start, end);
        reached += segment;
        // The strict comparison also protects the division: a zero-length segment leaves reached
        // unchanged, so it can't be the one that first exceeds along.
        if (along < reached) return start + (end - start) / segment * (along - (reached - segment));
    }
    return {0, 0};
}

Vec2 HandheldLamp::LightCenter(float d) const {
    switch (_pattern) {
    // An ellipse reaching 2.5 to each side and 5 up and down. One round takes 2π units of d, about
    // 6.3 seconds at speed 1, whereas Path completes its loop in one unit.
    case Patterns::CosSin: return {std::cos(d) * 2.5f, std::sin(d) * 5.0f};
    case Patterns::Path: {
        std::vector<Vec2> points;
        points.reserve(_path.size());
        // Path objects that no longer exist are dropped, and the loop closes over those that
        // remain.
        for (auto& p : _path)
            if (auto g = p.Lock()) points.push_back(g->Position().XY());
        // Keeps only the fraction, as PathPoint requires: 2.25 becomes 0.25 and -0.25 becomes
        // 0.75, so a negative speed runs the path backwards.
        return PathPoint(points, d - std::floor(d));
    }
    }
    return {0, 0};
}

void HandheldLamp::Inject(Platform::Container& container) {
    // Replaces whatever SetTweens stored before, even when the container has no tweens, so
    // SetTweens takes effect only after injection.
    _tweens = container.TryResolve<Platform::Tweens>();
    if (auto player = container.TryResolve<Common::AudioPlayer>()) _audioPlayer = player;
    // A clip already present is kept. Otherwise it is loaded from the path read out of the scene
    // file, and with no asset service the ending is silent.
    if (!_audioClip && !_audioClipPath.empty())
        if (auto assets = container.TryResolve<Platform::Assets>()) _audioClip = assets->Load<Platform::SoundClip>(_audioClipPath);
}

void HandheldLamp::Start() {
    // A lamp without a level number reports nothing.
    if (_numbelLevel.empty()) return;
    Analytics::ActionList::Instance()._listTrueAction.push_back(_numbelStep);
    using Analytics::Node;
    // The step is nested under its level: Level_number, then the level, then the step's name with
    // its number as the value.
    Analytics::AnalyticsSingle::Controller().SendEvent(
        Analytics::AnalyticsEvents::ErrorAction, Node{{"Level_number", Node{{_numbelLevel, Node{{_nameStep, _numbelStep}}}}}});
}

void HandheldLamp::Update() {
    if (_trigger) {
        // The trigger stays set, so this flag keeps the ending from being started again on every
        // following frame.
        if (!_screamed) {
            _screamed = true;
            StartEnding();
        }
        return;
    }
    // Reached only while not triggered, so the window stands still during the ending.
    _time += Time().DeltaTime();
    Place(LightCenter(_time * _speedMultiplier));
}

void HandheldLamp::Place(Vec2 center) {
    const float x = center.x, y = center.y, half = WindowSize / 2;
    // Strip sizes are what is left of the area beside the window. With the default 10.8 by 19.2
    // and a centre of (1,2), h1 is 9.6 - 2.5 - 2 = 5.1 and h2 is 19.2 - 5 - 5.1 = 9.1. The top
    // strip is then centred at 2 + 2.55 + 2.5 = 7.05 and ends at 9.6, the area's edge. Sizes stay
    // non-negative while x is within 2.9 and y within 7.1 of zero, which the ellipse respects.
    const float h1 = _height * 0.5f - half - y;
    const float h2 = _height - WindowSize - h1;
    const float w1 = _width * 0.5f - half - x;
    const float w2 = _width - WindowSize - w1;
    Set(_top, {_width, h1, 0}, {0, y + h1 * 0.5f + half, 0});
    Set(_bottom, {_width, h2, 0}, {0, y - h2 * 0.5f - half, 0});
    Set(_left, {w1, SideBandHeight, 0}, {x + w1 * 0.5f + half, y, 0});
    Set(_right, {w2, SideBandHeight, 0}, {x - w2 * 0.5f - half, y, 0});
    auto light = _light.Lock();
    if (!light) return;
    light->SetLocalPosition({x, y, 0});
    // The light's picture is the window; the rest of the area is its plate.
    if (auto r = light->GetComponent<Platform::SpriteRenderer>().Lock()) {
        Platform::SpriteRenderer::Surround plate;
        // Starts from the existing surround so that its other settings survive; only centre and
        // size are replaced.
        if (r->GetSurround()) plate = *r->GetSurround();
        // Centred on the lamp, not on the light, so the plate keeps covering the same area while
        // the window moves across it.
        plate.center = gameObject().Position().XY();
        plate.size = {_width, _height};
        r->SetSurround(plate);
    }
}

void HandheldLamp::DeactivateAll() {
    for (auto* h : {&_top, &_bottom, &_left, &_right, &_light})
        if (auto g = h->Lock()) g->SetActive(false);
}

float HandheldLamp::SoundVolume() const {
    auto player = _audioPlayer.Lock();
    // With no audio player there is no sound switch to obey, so the volume is full.
    return player ? player->Volume() : 1.0f;
}

void HandheldLamp::StartEnding() {
    auto darkness = _darkness.Lock();
    if (!darkness) {
        // With nothing to darken, the ending goes straight to the scare.
        Scream();
        return;
    }
    darkness->gameObject().SetActive(true);
    // Made transparent before the fade, so that the darkness rises from nothing whatever colour
    // the scene gave it.
    darkness->SetColor({0, 0, 0, 0});
    if (!_tweens) {
        darkness->SetColor({0, 0, 0, 1});
        Scream();
        return;
    }
    // The callback holds a handle instead of this: the lamp may be destroyed during the one-second
    // fade, and then Lock fails and nothing happens.
    auto self = Self<HandheldLamp>();
    _tweens->ColorTo(_darkness, Color{0, 0, 0, 1}, DarkeningSeconds)
        .SetEase(Platform::Easing(_darknessAnimation))
        .OnComplete([self] {
            if (auto lamp = self.Lock()) lamp->Scream();
        });
}

void HandheldLamp::Scream() {
    // By now the darkness, if there is one, is fully opaque, so the window and strips vanish
    // unseen.
    DeactivateAll();
    if (auto source = _source.Lock(); source && _audioClip) {
        // Played on the lamp's own source, at the volume of the game's sound switch.
        float volume = SoundVolume();
        if (volume > 0) source->PlayOneShot(_audioClip, volume);
    }
    auto screamer = _screamer.Lock();
    auto self = Self<HandheldLamp>();
    // Shared by all three ways out: no picture, no tweens, or the end of the 1.5-second fade. It
    // waits for the fade because it switches off the lamp's own object.
    auto finish = [self] {
        if (auto lamp = self.Lock()) lamp->gameObject().SetActive(false);
    };
    if (!screamer) {
        finish();
        return;
    }
    // Out of the dark: from transparent black up to the picture's own colours.
    screamer->gameObject().SetActive(true);
    screamer->SetColor({0, 0, 0, 0});
    if (!_tweens) {
        screamer->SetColor({1, 1, 1, 1});
        finish();
        return;
    }
    _tweens->ColorTo(_screamer, Color{1, 1, 1, 1}, ScreamerSeconds)
        .SetEase(Platform::Easing(_screamerAnimation))
        .OnComplete(finish);
}

void HandheldLamp::RegisterType(Platform::ComponentRegistry& registry) {
    using nlohmann::json;
    using Platform::LoadContext;
    using L = HandheldLamp;
    // "_audioClip" holds a path in the file and fills _audioClipPath; Inject loads the clip itself
    // later. The two Required handles are still tested when used, since their objects may be gone
    // by then.
    registry.Register<L>("HandheldLamp")
        .Field("_source", &L::_source)
        .Field("_audioClip", Effects::SoundPath<L>(&L::_audioClipPath))
        .Field("_pattern", Effects::Reader<L>([](L& l, const json& j, LoadContext& ctx) {
                   // 0 / "CosSin", 1 / "Path"; other numbers keep the light at the origin.
                   if (j.is_string()) {
                       std::string s = j.get<std::string>();
                       if (s == "CosSin") l._pattern = Patterns::CosSin;
                       else if (s == "Path") l._pattern = Patterns::Path;
                       else ctx.Fail("expected \"CosSin\", \"Path\" or a number, got \"" + s + "\"");
                       return;
                   }
                   int v = 0;
                   Platform::FieldCodec<int>::Read(j, v, ctx);
                   l._pattern = static_cast<Patterns>(v);
               }))
        .Field("_darkness", &L::_darkness)
        .Field("_screamer", &L::_screamer)
        .Field("_darknessAnimation", Effects::KeyedCurve<L>(&L::_darknessAnimation))
        .Field("_screamerAnimation", Effects::KeyedCurve<L>(&L::_screamerAnimation))
        .Field("_light", &L::_light)
        .Field("_top", &L::_top)
        .Field("_bottom", &L::_bottom)
        .Field("_left", &L::_left)
        .Field("_right", &L::_right)
        .Field("_path", &L::_path)
        .Field("_speedMultiplier", &L::_speedMultiplier)
        .Field("_width", &L::_width)
        .Field("_height", &L::_height)
        .Field("_numbelLevel", &L::_numbelLevel)
        .Field("_numbelStep", &L::_numbelStep)
        .Field("_nameStep", &L::_nameStep)
        .Required("_darkness", "_screamer")
        .Op("Trigger", &L::Trigger)
        .Op("DeactivateAll", &L::DeactivateAll);
}

} // namespace Vaultry::Gameplay
