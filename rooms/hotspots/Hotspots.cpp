/*
 * Turns a stored switch, a held key and a countdown into one outline strength, and converts
 * tappable colliders into world-space paths. Reveal fills the countdown, Tick drains it and
 * records the key, and Strength combines the two without changing either. Reveal, Tick and
 * Strength each ask the store again, so a switch changed there counts from the next call.
 */
#include "rooms/hotspots/Hotspots.h"
#include <algorithm>
#include "objects/input/InteractManager.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/GlowOutline.h"
#include "services/data/IDataService.h"

namespace Vaultry::Gameplay {

namespace {
Hotspots::Outline Path(std::vector<Platform::Vec2> points) {
    Hotspots::Outline o;
    o.path = std::move(points);
    return o;
}
} // namespace

Hotspots::Hotspots(std::shared_ptr<Kestrel::Cloud::DataService::IDataService> store,
                   std::shared_ptr<Tessel::InteractManager> interactions)
    : _store(std::move(store)), _interactions(std::move(interactions)) {}

bool Hotspots::Enabled() const { return _store && _store->GetBool(StoreKey, false); }

void Hotspots::SetEnabled(bool on) {
    if (!_store) return;
    _store->SetBool(StoreKey, on);
    if (!on) {
        _left = 0;
        _held = false;
    }
}

void Hotspots::Reveal() {
    if (Enabled()) _left = kRevealSeconds;
}

void Hotspots::Tick(bool keyHeld, float deltaTime) {
    _held = keyHeld && Enabled();
    // A negative frame time counts as zero, so it cannot lengthen the reveal.
    _left = std::max(0.0f, _left - std::max(0.0f, deltaTime));
}

float Hotspots::Strength() const {
    if (!Enabled()) return 0;
    if (_held) return 1;
    // With 0.25 s left this gives 0.25 / 0.5 = 0.5; from 0.5 s upwards the clamp holds it at 1.
    return std::clamp(_left / kFadeSeconds, 0.0f, 1.0f);
}

std::vector<Hotspots::Outline> Hotspots::Outlines() const {
    std::vector<Outline> out;
    if (!_interactions) return out;
    for (const auto& handle : _interactions->TappableShapes()) {
        auto shape = handle.Lock();
        if (!shape) continue;
        if (auto box = std::dynamic_pointer_cast<Platform::BoxCollider2D>(shape)) {
            out.push_back(Path(box->WorldCorners()));
        } else if (auto circle = std::dynamic_pointer_cast<Platform::CircleCollider2D>(shape)) {
            out.push_back({Platform::CirclePath(circle->WorldCenter(), circle->WorldRadius()), true,
                           circle->WorldCenter(), circle->WorldRadius()});
        } else if (auto polygon = std::dynamic_pointer_cast<Platform::PolygonCollider2D>(shape)) {
            // Fewer than three points enclose no area, so such a polygon gets no outline.
            if (polygon->Points().size() >= 3) out.push_back(Path(polygon->WorldPoints()));
        } else {
            // Other shapes fall back to their bounding rectangle, its corners listed in order
            // around the edge so the path does not cross itself.
            auto b = shape->Bounds();
            out.push_back(Path({b.min, {b.max.x, b.min.y}, b.max, {b.min.x, b.max.y}}));
        }
    }
    return out;
}

} // namespace Vaultry::Gameplay
