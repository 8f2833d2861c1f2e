#include "locks/puzzles/PuzzlesInstaller.h"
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
    if (windows.RingLock) BindView<Ui::RingLock>(c, root, loader, windows.RingLock);
    if (windows.DoorLock) BindView<Ui::DoorLock>(c, root, loader, windows.DoorLock);
    if (windows.WiresLock) BindView<Ui::WiresLock>(c, root, loader, windows.WiresLock);
    if (windows.CompassLock) BindView<Ui::CompassLock>(c, root, loader, windows.CompassLock);
    if (windows.BarleyBreakLock) BindView<Ui::BarleyBreakLock>(c, root, loader, windows.BarleyBreakLock);
}

namespace {
// The controller over its one view and the container's signals; nothing when its view is not bound,
// so that its window's open-signal finds nothing to open.
template <class Controller, class View>
void BindController(Container& c) {
    if (!c.HasBinding<View>()) return;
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
