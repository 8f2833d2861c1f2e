#pragma once
#include "platform/core/Math.h"

namespace Tessel {

// A tappable room object: the dispatch asks it whether a world point lies on it, and the single
// winner of a press is told to interact.
class IInteractable {
public:
    virtual ~IInteractable() = default;
    virtual bool Overlap(Platform::Vec2 point) const = 0;
    virtual void Interact() = 0;
};

// Something that follows the pointer while it is dragged (screen pixels).
class IOnDragging {
public:
    virtual ~IOnDragging() = default;
    virtual void OnDragging(Platform::Vec2 position) = 0;
};

} // namespace Tessel
