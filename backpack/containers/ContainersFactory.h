#pragma once
#include <map>
#include <memory>
#include <string>
#include "backpack/containers/CellContainer.h"
#include "backpack/containers/StackContainer.h"

namespace Backpack {

// Hands out containers by name, so that every manager of one name shares one container.
class ContainersFactory {
public:
    explicit ContainersFactory(std::shared_ptr<const Items> database);

    // The container registered under settings.Uid; the first request creates it with settings.Size.
    std::shared_ptr<Backpack::Container> Container(const Backpack::Container::Settings& settings);
    std::shared_ptr<StackContainer> Stack(const Backpack::Container::Settings& settings);
    std::shared_ptr<CellContainer> Cell(const Backpack::Container::Settings& settings);

private:
    std::shared_ptr<const Items> _database;
    std::map<std::string, std::shared_ptr<Backpack::Container>> _containers;
};

} // namespace Backpack
