#include "shell/installers/VaultryInstaller.h"
#include <stdexcept>
#include "platform/di/Container.h"
#include "platform/scene/Scene.h"
#include "objects/input/InputRegistration.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/audio/MusicPlayer.h"
#include "shell/gui/Bindings.h"
#include "shell/gui/NavigationSignal.h"
#include "shell/gui/NavigationStackNoRoot.h"
#include "shell/gui/PrefabsFactory.h"
#include "shell/gui/WindowManager.h"
#include "shell/menu/Menu.h"
#include "shell/startup/CodePoint.h"

namespace Vaultry::Installers {

using namespace Platform;
using namespace Kestrel::Gui;

namespace {
// The first component of type T in the scene; the game scene must have one.
template <class T>
void BindFromScene(Container& c, Scene& scene) {
    Scene* s = &scene;
    c.Bind<T>().FromMethod([s](Container&) {
        auto h = s->FindObjectOfType<T>(true);
        if (!h) throw std::logic_error("The game scene has no " + TypeName<T>());
        return h.Lock();
    });
}
} // namespace

VaultryInstaller::VaultryInstaller(std::shared_ptr<Windows> windows, Handle<UiRoot> interface,
                                   std::shared_ptr<const SceneLoader> loader, Scene& scene)
    : _windows(std::move(windows)), _interface(std::move(interface)), _loader(std::move(loader)), _scene(scene) {}

void VaultryInstaller::InstallBindings(Container& c) const {
    InstallSignals(c);
    InstallServices(c);
    InstallViews(c);
    InstallControllers(c);
    Common::BindCodePoint<Ux::Menu>(c);
}

void VaultryInstaller::InstallSignals(Container& c) const {
    c.Signals().DeclareSignal<NavigationSignal::OnBack>();
}

void VaultryInstaller::InstallServices(Container& c) const {
    BindFromScene<Common::AudioPlayer>(c, _scene);
    BindFromScene<Common::MusicPlayer>(c, _scene);
    if (auto ui = _interface.Lock()) c.Bind<UiRoot>().FromInstance(ui);
    c.Bind<PrefabsFactory>().FromMethod([](Container& c) { return std::make_shared<PrefabsFactory>(c); });
    c.Bind<NavigationStackNoRoot>().FromNew();
    c.Bind<WindowManager>().FromMethod([](Container& c) {
        return std::make_shared<WindowManager>(c.Resolve<NavigationStackNoRoot>(), c.Resolve<PrefabsFactory>(),
                                               c.Signals());
    });
    Tessel::BindInput(c, *c.Resolve<Input>(), *c.Resolve<Camera>());
}

void VaultryInstaller::InstallViews(Container& c) const {
    Handle<GameObject> root = _interface ? _interface->gameObject().Self() : Handle<GameObject>();
    if (!_windows->Menu) throw std::logic_error("The settings name no view for the window \"Menu\"");
    BindView<Ui::Menu>(c, root, _loader, _windows->Menu);
}

void VaultryInstaller::InstallControllers(Container& c) const {
    BindConstructed<Ux::Menu, Ui::Menu>(c);
}

} // namespace Vaultry::Installers
