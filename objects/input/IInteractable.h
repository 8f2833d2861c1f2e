#pragma once
#include "platform/core/Math.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Handle.h"

namespace Tessel {

// A tappable room object: the dispatch asks it whether a world point lies on it, and the single
// winner of a press is told to interact.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual bool Overlap(Platform::Vec2 point) const = 0;
    virtual void Interact() = 0;
    // The shape a player taps, for showing where it is (none: the object has no collider).
    virtual Platform::Handle<Platform::Collider2D> HitShape() const { return {}; }
};

// Something that follows the pointer while it is dragged (screen pixels).
class IOnDragging {
public:
    virtual ~IOnDragging() = default;
    virtual void OnDragging(Platform::Vec2 position) = 0;
};

} // namespace Tessel
