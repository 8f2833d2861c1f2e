#include "locks/LocksInstaller.h"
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
                   std::shared_ptr<const Platform::SceneLoader> loader,
                   const Windows& windows) {
    BindPuzzleViews(c, root, loader, windows);
}

void BindLockControllers(Container& c) {
    c.Bind<Helpers::DialogOpener::Transitions>().FromMethod([](Container& c) {
        return std::make_shared<Helpers::DialogOpener::Transitions>(*c.Resolve<Kestrel::Gui::WindowManager>());
    });
    BindPuzzleControllers(c);
}

} // namespace Vaultry::Installers
