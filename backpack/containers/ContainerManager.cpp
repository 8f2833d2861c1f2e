/*
 * Checks what both kinds of manager are built on and gives them a search and a deselect over the
 * container's cells.
 */
#include "backpack/containers/ContainerManager.h"
#include <stdexcept>

namespace Backpack {

ContainerManager::ContainerManager(std::shared_ptr<Backpack::Container> container, std::shared_ptr<const Items> database)
    : _container(std::move(container)), _database(std::move(database)) {
    // Checked once here, so the other methods can dereference both pointers without a test.
    if (!_container || !_database) throw std::invalid_argument("A container manager needs a container and a catalogue");
}

bool ContainerManager::Contains(const ThingType& thing) const {
    // Item::None is never reported as held, whatever the cells contain.
    if (thing == Item::None) return false;
    for (const auto& c : _container->Cells)
        if (c.Contains(thing)) return true;
    return false;
}

void ContainerManager::Deselect() {
    if (Cell* c = _container->Selected()) c->Selected = false;
}

} // namespace Backpack
