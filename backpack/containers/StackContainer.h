#pragma once
#include "backpack/containers/ContainerManager.h"

namespace Backpack {

// The inventory addressed by kind of thing: what room objects use.
class StackContainer : public ContainerManager {
public:
    StackContainer(std::shared_ptr<Backpack::Container> container, std::shared_ptr<const Items> database)
        : ContainerManager(std::move(container), std::move(database)) {}

    // Tops up stacks of the kind (if stackable), then fills empty cells. False when refused, or when
    // not everything fitted: the units placed stay placed, and listeners are then not told.
    bool Put(const ThingType& thing, int count);
    // Marks exactly the cells holding thing. Raises std::logic_error
    // "No item of \"<uid>\" kind in inventory!" when none does (all marks then cleared).
    void Select(const ThingType& thing);
    int Count(const ThingType& thing) const;
    // One unit from the first cell holding thing, then the selection mark is cleared.
    bool Remove(const ThingType& thing);
    // count units across the cells holding thing, in order; false (unchanged) if fewer are held.
    bool Remove(const ThingType& thing, int count);
    // One unit out of every occupied cell; listeners are not told.
    void RemoveAll();
};

} // namespace Backpack
