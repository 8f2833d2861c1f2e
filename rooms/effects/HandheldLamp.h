#pragma once
#include <memory>
#include <string>
#include <vector>
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class ComponentRegistry;
}
namespace Common {
class AudioPlayer;
}

namespace Vaultry::Gameplay {

// A dark room seen through a small lit window that wanders by itself (an ellipse or a closed
// path). Triggered, it ends: the room goes black, the scare image rises out of the dark with its
// sound, and the lamp's object switches off.
//
// The window is drawn by the light's own sprite renderer as one plate of darkness over the whole
// area with the picture of the lit window cut into it; the four strips are placed around the
// window as transforms, for anything they carry (colliders, or one-unit sprites if a room wants them).
class HandheldLamp : public Platform::Component {
public:
    enum class Patterns { CosSin = 0, Path = 1 };

    static constexpr float WindowSize = 5.0f;     // the lit square, world units
    static constexpr float SideBandHeight = 5.25f; // the side strips overlap the others slightly
    static constexpr float DarkeningSeconds = 1.0f;
    static constexpr float ScreamerSeconds = 1.5f;

    // Asks for the ending; a second call before the next frame takes the request back.
    void Trigger() { _trigger = !_trigger; }
    // Switches off the strips and the light, in the order top, bottom, left, right, light.
    void DeactivateAll();

    // The light's centre after d (time times speed) for the pattern, in the lamp's local space.
    Platform::Vec2 LightCenter(float d) const;
    // The point at fraction f (0 <= f < 1) along the closed path through points; (0, 0) when no
    // segment holds it (fewer than two distinct points).
    static Platform::Vec2 PathPoint(const std::vector<Platform::Vec2>& points, float f);

    void Inject(Platform::Container& container) override;
    void Start() override;
    void Update() override;

    bool Screamed() const { return _screamed; }
    bool Triggered() const { return _trigger; }
    float ElapsedTime() const { return _time; }
    void SetTweens(std::shared_ptr<Platform::Tweens> tweens) { _tweens = std::move(tweens); }

    // "HandheldLamp": fields as named below; "_darkness" and "_screamer" required; operations
    // "Trigger" and "DeactivateAll".
    static void RegisterType(Platform::ComponentRegistry& registry);

private:
    void Place(Platform::Vec2 center);
    void StartEnding();
    void Scream();
    float SoundVolume() const;

    Platform::Handle<Platform::AudioSource> _source;
    std::shared_ptr<Platform::SoundClip> _audioClip;
    std::string _audioClipPath;
    Patterns _pattern = Patterns::CosSin;
    Platform::Handle<Platform::SpriteRenderer> _darkness;
    Platform::Handle<Platform::SpriteRenderer> _screamer;
    Platform::AnimationCurve _darknessAnimation;
    Platform::AnimationCurve _screamerAnimation;
    Platform::Handle<Platform::GameObject> _light;
    Platform::Handle<Platform::GameObject> _top, _bottom, _left, _right;
    std::vector<Platform::Handle<Platform::GameObject>> _path;
    float _speedMultiplier = 1;
    bool _screamed = false;
    bool _trigger = false;
    float _width = 10.8f;
    float _height = 19.2f;
    float _time = 0;
    std::string _numbelLevel, _numbelStep, _nameStep;

    std::shared_ptr<Platform::Tweens> _tweens;
    Platform::Handle<Common::AudioPlayer> _audioPlayer; // only for the sound switch
};

} // namespace Vaultry::Gameplay
