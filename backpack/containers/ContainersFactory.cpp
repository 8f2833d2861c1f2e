/*
 * Makes managers over containers that it creates at the first request for a uid and keeps for
 * later ones.
 */
#include "backpack/containers/ContainersFactory.h"
#include <stdexcept>

namespace Backpack {

ContainersFactory::ContainersFactory(std::shared_ptr<const Items> database) : _database(std::move(database)) {
    if (!_database) throw std::invalid_argument("ContainersFactory needs a catalogue");
}

std::shared_ptr<Backpack::Container> ContainersFactory::Container(const Backpack::Container::Settings& settings) {
    // A new uid gets a null slot, filled below. For a known uid the size is ignored: asking for
    // "Main" with 3 and later with 5 returns the same 3-cell container.
    auto& slot = _containers[settings.Uid];
    if (!slot) slot = std::make_shared<Backpack::Container>(settings);
    return slot;
}

std::shared_ptr<StackContainer> ContainersFactory::Stack(const Backpack::Container::Settings& settings) {
    // Each call makes a new manager, but those with equal uids share cells and listeners.
    return std::make_shared<StackContainer>(Container(settings), _database);
}

std::shared_ptr<CellContainer> ContainersFactory::Cell(const Backpack::Container::Settings& settings) {
    return std::make_shared<CellContainer>(Container(settings), _database);
}

} // namespace Backpack
