#pragma once
#include <memory>
#include <string>
#include "backpack/things/Items.h"

namespace Platform {
class Container;
}

namespace Backpack {

// Composes the inventory: the room-object and inventory signals, the catalogue, the containers
// factory and both managers over the 3-cell container "Main".
class InventoryInstaller {
public:
    static inline const std::string MainUid = "Main";
    static constexpr int MainSize = 3;

    explicit InventoryInstaller(std::shared_ptr<Items> items);
    // The catalogue read from a file (the path comes from the game's settings); raises DataError.
    static InventoryInstaller FromFile(const std::string& cataloguePath);

    void InstallBindings(Platform::Container& container) const;
    static void Install(Platform::Container& container, std::shared_ptr<Items> items) {
        InventoryInstaller(std::move(items)).InstallBindings(container);
    }

private:
    std::shared_ptr<Items> _items;
};

} // namespace Backpack
