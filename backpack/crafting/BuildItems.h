#pragma once
#include <memory>
#include <string>
#include "backpack/containers/CellContainer.h"

namespace Vaultry::Components {

// Combining build components in the inventory. A build component is a cell's thing whose Use is
// Build; its ItemForBuild names what it builds.
class BuildItems {
public:
    explicit BuildItems(std::shared_ptr<Backpack::CellContainer> container);

    // Build components count +1 and other things -1 over the occupied cells; true above 1.
    bool IsBuildItem() const;
    // More than one selected cell holds a build component.
    bool IsComponentsSelected() const;
    // ItemForBuild of the first cell holding a build component; empty if none.
    std::string GetNameForBuild() const;
    // One unit out of every cell holding a build component, selected or not.
    void RemoveBuildItems();
    int AmountBuildItems() const;

    // What the game screen does when the player taps inventory cell index: a single selection while
    // the inventory holds no set of components; otherwise adds to the selection, and once two
    // components are selected, uses one unit of every component and puts what the first builds
    // into cell 0. True when that put succeeded.
    bool Tap(int index);

    static bool IsBuildComponent(const Backpack::Cell& cell);

private:
    std::shared_ptr<Backpack::CellContainer> _container;
};

} // namespace Vaultry::Components
