#pragma once
#include "backpack/things/ThingType.h"
#include "platform/core/Math.h"

namespace Backpack {

// Inventory signals, declared by the inventory installer.
struct Signals {
    // A thing went into the inventory (picked up, or taken back from an item input).
    struct OnPickUp {
        ThingType Thing;
        Platform::Vec3 Position; // world position of the object it came from
    };
    // A thing was put into an item input.
    struct OnUse {};
};

} // namespace Backpack
