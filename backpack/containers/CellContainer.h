#pragma once
#include "backpack/containers/ContainerManager.h"

namespace Backpack {

// The inventory addressed by cell index: what the game screen uses.
class CellContainer : public ContainerManager {
public:
    CellContainer(std::shared_ptr<Backpack::Container> container, std::shared_ptr<const Items> database)
        : ContainerManager(std::move(container), std::move(database)) {}

    bool Check(int index) const { return index >= 0 && index < _container->Length(); }
    // count units of thing into the cell; refused when the cell holds another kind, the kind is not
    // listed, or the units would exceed its stack (a non-stackable kind: one unit into an empty cell).
    bool Put(int index, const ThingType& thing, int count);
    // count units out of the cell, which must hold thing; raises the cell's error when it holds fewer.
    bool Remove(int index, const ThingType& thing, int count);
    // Exchanges the cell at a with other (which may belong to another container).
    bool Swap(int a, Cell& other);
    // Same stackable kind: the cell at a takes what fits of other; anything else swaps.
    bool SwapOrCombine(int a, Cell& other);
    // Marks the cell (other marks stay) and notifies.
    void Select(int index);
    // Clears the cell's mark; notifies in any case.
    void Deselect(int index);
    using ContainerManager::Deselect;
};

} // namespace Backpack
