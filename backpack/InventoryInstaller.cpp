/*
 * Registers the inventory's signals, catalogue, factory and two managers in a dependency
 * container. The factory keeps one container per uid, so the stack and cell managers that one
 * factory makes work on the same cells.
 */
#include "backpack/InventoryInstaller.h"
#include <stdexcept>
#include "backpack/containers/ContainersFactory.h"
#include "backpack/containers/Signals.h"
#include "objects/Signals.h"
#include "platform/di/Container.h"
#include "platform/log/Log.h"

namespace Backpack {

InventoryInstaller::InventoryInstaller(std::shared_ptr<Items> items) : _items(std::move(items)) {
    // Tests the member, because the parameter has already been moved from.
    if (!_items) throw std::invalid_argument("InventoryInstaller needs a catalogue");
}

InventoryInstaller InventoryInstaller::FromFile(const std::string& cataloguePath) {
    return InventoryInstaller(Items::LoadFile(cataloguePath));
}

void InventoryInstaller::InstallBindings(Platform::Container& c) const {
    auto& signals = c.Signals();
    signals.DeclareSignal<Signals::OnPickUp>();
    signals.DeclareSignal<Signals::OnUse>();
    signals.DeclareSignal<Tessel::Signals::OnLocationSwapBegin>();
    signals.DeclareSignal<Tessel::Signals::RegisterInteractable>();
    signals.DeclareSignal<Tessel::Signals::RegisterValue>();
    signals.DeclareSignal<Tessel::Signals::SaveValue>();
    signals.DeclareSignal<Tessel::Signals::LoadValue>();

    c.Bind<Items>().FromInstance(_items);
    // These lambdas capture nothing and resolve from the container they are given, so they do not
    // need this installer, which Install destroys on return.
    c.Bind<ContainersFactory>().FromMethod(
        [](Platform::Container& c) { return std::make_shared<ContainersFactory>(c.Resolve<Items>()); });
    // MainSize counts only for the first manager a factory makes; the second gets the container
    // that already exists under MainUid.
    c.Bind<StackContainer>().FromMethod([](Platform::Container& c) {
        return c.Resolve<ContainersFactory>()->Stack({MainUid, MainSize});
    });
    Platform::Log::Info("INSTALL BINDINGS");
    c.Bind<CellContainer>().FromMethod([](Platform::Container& c) {
        return c.Resolve<ContainersFactory>()->Cell({MainUid, MainSize});
    });
}

} // namespace Backpack
