#pragma once
#include <memory>
#include "backpack/containers/Container.h"
#include "backpack/things/Items.h"

namespace Backpack {

// Common ground of the two views on one container: by kind (StackContainer) and by index (CellContainer).
class ContainerManager {
public:
    virtual ~ContainerManager() = default;

    Backpack::Container& Container() const { return *_container; }
    const std::shared_ptr<Backpack::Container>& SharedContainer() const { return _container; }
    const Items& Database() const { return *_database; }

    Cell* Selected() const { return _container->Selected(); }
    bool Contains(const ThingType& thing) const;
    void Clear() { _container->Clear(); }
    // Clears the first selected mark, if any; listeners are not told.
    void Deselect();
    void Listen(const Backpack::Container::Listener& l) { _container->Listen(l); }
    void Unlisten(const Backpack::Container::Listener& l) { _container->Unlisten(l); }

protected:
    ContainerManager(std::shared_ptr<Backpack::Container> container, std::shared_ptr<const Items> database);

    std::shared_ptr<Backpack::Container> _container;
    std::shared_ptr<const Items> _database;
};

} // namespace Backpack
