/*
 * Registers the five pop-up puzzles with the container, views in one function and controllers in
 * the other. Each controller is built from its view, resolved from the same container, and the
 * container's signal bus. The views must therefore be bound by the time a controller is created.
 */
#include "locks/puzzles/PuzzlesInstaller.h"
#include <stdexcept>
#include <string>
#include "locks/barley/BarleyBreakLockController.h"
#include "locks/compass/CompassLockController.h"
#include "locks/door/DoorLockController.h"
#include "locks/ring/RingLockController.h"
#include "locks/wires/WiresLockController.h"
#include "platform/di/Container.h"
#include "shell/gui/Bindings.h"
#include "shell/installers/VaultrySettings.h"

namespace Vaultry::Installers {

using Platform::Container;

void BindPuzzleViews(Container& c, Platform::Handle<Platform::GameObject> root,
                     std::shared_ptr<const Platform::SceneLoader> loader, const Windows& windows) {
    using Kestrel::Gui::BindView;
    // Runs just before each binding, not for all windows up front: if WiresLock has no template,
    // RingLock and DoorLock are already bound when the exception leaves.
    auto require = [](const Windows::Template& t, const char* name) -> const Windows::Template& {
        if (!t) throw std::logic_error(std::string("The settings name no view for the window \"") + name + "\"");
        return t;
    };
    BindView<Ui::RingLock>(c, root, loader, require(windows.RingLock, "RingLock"));
    BindView<Ui::DoorLock>(c, root, loader, require(windows.DoorLock, "DoorLock"));
    BindView<Ui::WiresLock>(c, root, loader, require(windows.WiresLock, "WiresLock"));
    BindView<Ui::CompassLock>(c, root, loader, require(windows.CompassLock, "CompassLock"));
    BindView<Ui::BarleyBreakLock>(c, root, loader, require(windows.BarleyBreakLock, "BarleyBreakLock"));
}

namespace {
// The controller over its one view and the container's signals.
template <class Controller, class View>
void BindController(Container& c) {
    // The view is resolved inside the factory, when a controller is made. A new controller type
    // needs a constructor taking the view handle and the signal bus, in that order; the bus is
    // passed by reference and has to outlive it.
    c.Bind<Controller>().FromMethod(
        [](Container& c) { return std::make_shared<Controller>(c.Resolve<View>(), c.Signals()); });
}
} // namespace

void BindPuzzleControllers(Container& c) {
    BindController<Ux::RingLockController, Ui::RingLock>(c);
    BindController<Ux::DoorLockController, Ui::DoorLock>(c);
    BindController<Ux::WiresLockController, Ui::WiresLock>(c);
    BindController<Ux::CompassLockController, Ui::CompassLock>(c);
    BindController<Ux::BarleyBreakLockController, Ui::BarleyBreakLock>(c);
}

} // namespace Vaultry::Installers
