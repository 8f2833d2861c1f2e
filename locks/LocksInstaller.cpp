#include "locks/LocksInstaller.h"
#include <stdexcept>
#include <string>
#include "locks/codelock/CodeLockController.h"
#include "locks/codelock/CodeLockControllerOther.h"
#include "locks/codelock/CurbstoneLockController.h"
#include "locks/framework/CodelockBase.h"
#include "locks/framework/DialogOpener.h"
#include "locks/puzzles/PuzzlesInstaller.h"
#include "platform/di/Container.h"
#include "rooms/signals/QuestSignal.h"
#include "shell/gui/Bindings.h"
#include "shell/gui/WindowManager.h"
#include "shell/installers/VaultrySettings.h"

namespace Vaultry::Installers {

using Platform::Container;
using Signals::QuestSignal;

void DeclarePasswordSignals(Platform::SignalBus& signals) {
    signals.DeclareSignal<QuestSignal::OpenLock>();
    signals.DeclareSignal<QuestSignal::SetPassword>();
    signals.DeclareSignal<QuestSignal::LockInitialization>();
}

void DeclareGetLockSignal(Platform::SignalBus& signals) { signals.DeclareSignal<QuestSignal::GetLock>(); }

void BindLockViews(Container& c, Platform::Handle<Platform::GameObject> root,
                   std::shared_ptr<const Platform::SceneLoader> loader, const Windows& windows) {
    using Kestrel::Gui::BindView;
    auto require = [](const Windows::Template& t, const char* name) -> const Windows::Template& {
        if (!t) throw std::logic_error(std::string("The settings name no view for the window \"") + name + "\"");
        return t;
    };
    BindView<Ui::CodelockBase>(c, root, loader, require(windows.CodelockView, "CodelockView"));
    BindPuzzleViews(c, root, loader, windows);
}

void BindLockControllers(Container& c) {
    c.Bind<Helpers::DialogOpener::Transitions>().FromMethod([](Container& c) {
        return std::make_shared<Helpers::DialogOpener::Transitions>(*c.Resolve<Kestrel::Gui::WindowManager>());
    });
    // The keypad's two controllers share its one view.
    c.Bind<Ux::CodeLockController>().FromMethod([](Container& c) {
        return std::make_shared<Ux::CodeLockController>(c.Resolve<Ui::CodelockBase>(), c.Signals());
    });
    c.Bind<Ux::CodeLockControllerOther>().FromMethod([](Container& c) {
        return std::make_shared<Ux::CodeLockControllerOther>(c.Resolve<Ui::CodelockBase>(), c.Signals());
    });
    // Part of the composition's list, but every curbstone lock in a room makes its own controller
    // over itself; this one has no view and nothing asks for it.
    c.Bind<Ux::CurbstoneLockController>().FromMethod([](Container& c) {
        return std::make_shared<Ux::CurbstoneLockController>(Platform::Handle<Ui::CodelockBase>(), c.Signals());
    });
    BindPuzzleControllers(c);
}

} // namespace Vaultry::Installers
