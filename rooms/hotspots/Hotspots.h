#pragma once
#include <memory>
#include <vector>
#include "platform/core/Math.h"

namespace Tessel {
class InteractManager;
}
namespace Kestrel::Cloud::DataService {
class IDataService;
}

namespace Vaultry::Gameplay {

// The hotspot reveal for players who struggle to find things: while the switch is on, holding a
// key or tapping the game screen's eye button briefly outlines every object of the room a tap
// could reach now. The switch is stored under "hotspots" (off when absent).
class Hotspots {
public:
    static constexpr const char* StoreKey = "hotspots";
    // A tap on the eye shows the outlines this long, fading out over the last kFadeSeconds.
    static constexpr float kRevealSeconds = 2.5f;
    static constexpr float kFadeSeconds = 0.5f;

    // Without a store the switch is off and cannot be turned on; without the interaction manager
    // there is nothing to outline.
    Hotspots(std::shared_ptr<Kestrel::Cloud::DataService::IDataService> store,
             std::shared_ptr<Tessel::InteractManager> interactions);

    bool Enabled() const;
    // Stores the switch; turning it off hides the outlines at once.
    void SetEnabled(bool on);
    // The eye button: shows the outlines for kRevealSeconds (again from the start when showing).
    void Reveal();
    // Once a frame: whether the reveal key is held, and the frame's seconds.
    void Tick(bool keyHeld, float deltaTime);
    // How strongly the outlines show now, 0 (not at all) to 1. Always 0 while the switch is off.
    float Strength() const;

    // One object's outline in world space: a closed path (the corners of a box, the points of a
    // polygon), or for a circle its centre and radius with the path of a many-sided polygon.
    struct Outline {
        std::vector<Platform::Vec2> path;
        bool circle = false;
        Platform::Vec2 centre;
        float radius = 0;
    };
    // The outlines of every tappable, visible object, in the interaction manager's order.
    std::vector<Outline> Outlines() const;

private:
    std::shared_ptr<Kestrel::Cloud::DataService::IDataService> _store;
    std::shared_ptr<Tessel::InteractManager> _interactions;
    bool _held = false;
    float _left = 0; // seconds of the eye's reveal left
};

} // namespace Vaultry::Gameplay
