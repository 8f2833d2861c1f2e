#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include "platform/core/Event.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Tweens.h"

namespace Platform {
class Assets;
class Camera;
class Scene;
class SignalBus;
class SoundClip;
class UiRoot;
} // namespace Platform
namespace Backpack {
class CellContainer;
class ThingType;
} // namespace Backpack
namespace Common {
class AudioPlayer;
}
namespace Vaultry::Ui {
class Game;
}

namespace Vaultry::Feel {

// How the game screen answers taps, on top of what the taps do: a refused thing shakes its object
// and plays the wrong sound, a designer-marked plain object gives a short pulse (and its sound),
// a thing picked up flies from the room into its inventory cell, and a combined thing flashes in
// its cell with the combine sound. It only listens and animates: nothing it does reaches the
// rooms' state, the inventory or the reports. Every animation belongs to the object it moves, so
// a room unloaded mid-way ends it where it stands.
class TapFeedback : public Platform::IInitializable,
                    public Platform::IDisposable,
                    public std::enable_shared_from_this<TapFeedback> {
public:
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float ShakeAmplitude = 0.18f; // world units
    static constexpr float PulseSeconds = 0.25f;
    static constexpr float FlightSeconds = 0.45f;
    static constexpr float FlashSeconds = 0.4f;

    struct Dependencies {
        Platform::SignalBus* signals = nullptr;
        Platform::Tweens* tweens = nullptr;
        Platform::Scene* scene = nullptr;
        Platform::Camera* camera = nullptr;
        Platform::Assets* assets = nullptr; // optional: sounds by path
        Platform::Handle<Common::AudioPlayer> audio;
        std::function<Platform::Handle<Ui::Game>()> view; // the game screen, once it exists
        std::function<Platform::Handle<Platform::UiRoot>()> uiRoot;
        std::shared_ptr<Backpack::CellContainer> inventory;
        std::string wrongSound = "wrong";
        std::string combineSound = "combine";
    };

    explicit TapFeedback(Dependencies d);
    ~TapFeedback() override;

    void Initialize() override;
    void Dispose() override;

    // The answers, also callable directly.
    void Refused(const Platform::Handle<Platform::GameObject>& target);
    void PlainTap(const Platform::Handle<Platform::GameObject>& target, const std::string& sound, bool highlight);
    void PickedUp(const Backpack::ThingType& thing, Platform::Vec3 worldPosition);
    // A thing was made in cell `index` by combining.
    void Combined(int index);

    // The object a refusal shakes: the target when it shows something, else its nearest ancestor
    // that does (a keyhole collider over a drawer shakes the drawer).
    static Platform::Handle<Platform::GameObject> ShakeTargetFor(const Platform::Handle<Platform::GameObject>& target);

    // Animations running now (tests).
    int Running() const;

private:
    // A motion is applied as an offset (a shake's sideways shift, a pulse's scale factor) on top of
    // whatever else moves the object meanwhile, and taken off again when it ends or is replaced.
    struct Motion {
        Platform::Handle<Platform::GameObject> object;
        Platform::TweenId tween;
        std::shared_ptr<float> applied; // the offset on the object now: 0 (shake), 1 (pulse) at rest
        bool scale = false;
    };
    void Play(const std::string& sound);
    // Ends a motion of the same kind on the object first (its offset taken off), so motions never
    // drift.
    Motion* Begin(const Platform::Handle<Platform::GameObject>& object, bool scale);
    void Prune();
    Platform::Handle<Platform::GameObject> CellObject(int index) const;

    Dependencies _d;
    std::vector<Platform::Connection> _connections;
    std::vector<Motion> _motions;
};

} // namespace Vaultry::Feel
