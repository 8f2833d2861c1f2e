/*
 * Fills the game scene's container with what the screens need, from navigation signals to
 * controllers. Most bindings are recipes: lambdas that resolve their dependencies from the
 * container handed to them, so a controller can name a view or service without holding it here. A
 * few steps do real work during installation, namely the lookup of input and camera and the check
 * that the required windows have templates. Services and controllers refer to the signals, so
 * those are declared before anything else.
 */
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
#include "locks/LocksInstaller.h"
#include "hints/tips/Tips.h"
#include "hints/tips/TipsData.h"
#include "localization/LocalizationManager.h"
#include "rooms/RoomsInstaller.h"
#include "rooms/helpers/RoomController.h"
#include "services/advertising/AdvertiseManager.h"
#include "rooms/screen/Game.h"
#include "shell/levelend/LevelEnd.h"
#include "shell/levels/Levels.h"
#include "shell/menu/Menu.h"
#include "shell/options/Options.h"
#include "shell/pause/Pause.h"
#include "shell/screens/Screens.h"
#include "shell/startup/CodePoint.h"

namespace Vaultry::Installers {

using namespace Platform;
using namespace Kestrel::Gui;

// The scene is kept by reference and must outlive this installer. The windows record must not be
// null, because InstallViews dereferences it without a test.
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
    // WindowManager subscribes to OnBack in its constructor, so the declaration has to exist
    // before one is resolved.
    c.Signals().DeclareSignal<NavigationSignal::OnBack>();
    DeclarePasswordSignals(c.Signals());
    DeclareLevelSignals(c.Signals());
    DeclareGetLockSignal(c.Signals());
}

void VaultryInstaller::InstallServices(Container& c) const {
    // The room factory, and with it the scene's room controller and game room, looked up when
    // first needed.
    InstallRooms(c, _scene, RoomsSettings{nullptr, _loader});
    BindFromScene<Common::AudioPlayer>(c, _scene);
    BindFromScene<Common::MusicPlayer>(c, _scene);
    // With an empty or expired handle UiRoot stays unbound, and installation carries on.
    if (auto ui = _interface.Lock()) c.Bind<UiRoot>().FromInstance(ui);
    // The lambda's c hides the outer one: it is the container passed in when the binding is
    // resolved.
    c.Bind<PrefabsFactory>().FromMethod([](Container& c) { return std::make_shared<PrefabsFactory>(c); });
    c.Bind<NavigationStackNoRoot>().FromNew();
    c.Bind<WindowManager>().FromMethod([](Container& c) {
        return std::make_shared<WindowManager>(c.Resolve<NavigationStackNoRoot>(), c.Resolve<PrefabsFactory>(),
                                               c.Signals());
    });
    // These two are resolved right here, not inside a lambda, so Input and Camera must already be
    // obtainable from the container when this installer runs.
    Tessel::BindInput(c, *c.Resolve<Input>(), *c.Resolve<Camera>());
}

void VaultryInstaller::InstallViews(Container& c) const {
    // Without an interface the root is an empty handle. WindowsViewFactory accepts that and throws
    // in Create, when a view is actually wanted.
    Handle<GameObject> root = _interface ? _interface->gameObject().Self() : Handle<GameObject>();
    // Turns a missing template into an error at installation that names the window, instead of a
    // failure when the player first opens it. It returns a reference to the slot in the windows
    // record, not a copy.
    auto require = [&](const Windows::Template& t, const char* name) -> const Windows::Template& {
        if (!t) throw std::logic_error(std::string("The settings name no view for the window \"") + name + "\"");
        return t;
    };
    BindView<Ui::Menu>(c, root, _loader, require(_windows->Menu, "Menu"));
    BindView<Ui::Game>(c, root, _loader, require(_windows->Game, "Game"));
    BindView<Ui::Pause>(c, root, _loader, require(_windows->Pause, "Pause"));
    BindView<Ui::Levels>(c, root, _loader, require(_windows->Levels, "Levels"));
    BindView<Ui::LevelEnd>(c, root, _loader, require(_windows->LevelEnd, "LevelEnd"));
    BindView<Ui::Options>(c, root, _loader, require(_windows->Options, "Options"));
    // The lock windows are handed over as a whole record and do not pass through require, so a
    // lock without a template raises no error at this point.
    BindLockViews(c, root, _loader, *_windows);
    BindView<Ui::Tips>(c, root, _loader, require(_windows->Tips, "Tips"));
}

void VaultryInstaller::InstallControllers(Container& c) const {
    BindGameTransitions<Ux::Pause, Ux::Tips>(c);
    BindGameController(c);
    BindScreenControllers(c);
    BindLockControllers(c);
    // TipsData goes through TryResolve because VaultrySettings binds it conditionally; the other
    // dependencies use Resolve.
    c.Bind<Ux::Tips>().FromMethod([](Container& c) {
        return std::make_shared<Ux::Tips>(c.Resolve<Ui::Tips>(), c.Signals(),
                                          c.Resolve<Kestrel::Localization::LocalizationManager>(),
                                          c.Resolve<Helpers::RoomController>(),
                                          c.Resolve<Advertising::AdvertiseManager>(), c.TryResolve<Settings::TipsData>());
    });
}

} // namespace Vaultry::Installers
