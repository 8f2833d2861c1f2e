/*
 * Fills the container with what the rooms and the game screen need. Most bindings are factory
 * methods that run on first use, so services they resolve may be bound after these functions are
 * called, as long as they exist before the object is asked for. HasBinding guards let a caller
 * supply its own version of some services by binding it beforehand. In the factories, Resolve
 * marks a dependency that must exist and TryResolve one that may be absent.
 */
#include "rooms/RoomsInstaller.h"
#include "platform/serial/SceneTemplate.h"
#include <stdexcept>
#include "backpack/containers/CellContainer.h"
#include "objects/input/InputController.h"
#include "platform/scene/Scene.h"
#include "rooms/RoomFactory.h"
#include "rooms/feel/FeelInstaller.h"
#include "rooms/feel/TapFeedback.h"
#include "rooms/gameplay/GameRoom.h"
#include "rooms/hotspots/Hotspots.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/helpers/WallClock.h"
#include "rooms/settings/RoomsData.h"
#include "rooms/signals/QuestSignal.h"
#include "services/advertising/AdvertiseManager.h"
#include "services/data/IDataService.h"
#include "objects/input/InteractManager.h"
#include "shell/gui/Bindings.h"

namespace Vaultry::Installers {

void DeclareLevelSignals(Platform::SignalBus& signals) {
    signals.DeclareSignal<Signals::QuestSignal::LevelEnd>();
    signals.DeclareSignal<Signals::QuestSignal::LevelStart>();
}

void InstallRooms(Platform::Container& c, Platform::Scene& scene, const RoomsSettings& settings) {
    // Both argument checks come before the first Bind, so a call refused here leaves the container
    // as it was.
    if (!settings.roomsData && !c.HasBinding<Settings::RoomsData>())
        throw std::invalid_argument("InstallRooms needs the rooms data");
    if (!settings.loader) throw std::invalid_argument("InstallRooms needs a scene loader for the rooms");
    if (settings.roomsData) c.Bind<Settings::RoomsData>().FromInstance(settings.roomsData);
    Kestrel::Gui::BindFromScene<Gameplay::GameRoom>(c, scene);
    // A local copy, so that the factory below shares ownership of the loader. Capturing settings
    // by reference would leave it dangling once the caller's struct is gone.
    auto loader = settings.loader;
    // GameRoom is resolved when the factory is made, not during installation. The lambda's own c
    // is the container passed to it, and RoomFactory keeps a pointer to that container.
    c.Bind<RoomFactory>().FromMethod([loader](Platform::Container& c) {
        return std::make_shared<RoomFactory>(c, c.Resolve<Gameplay::GameRoom>(), loader);
    });
    // A clock bound earlier wins over the system clock, so it has to be bound before InstallRooms
    // is called.
    if (!c.HasBinding<Helpers::IWallClock>())
        c.Bind<Helpers::IWallClock>().FromInstance(std::make_shared<Helpers::SystemWallClock>());
    Kestrel::Gui::BindFromScene<Helpers::RoomController>(c, scene);
    if (!c.HasBinding<Helpers::RoomController::Transitions>())
        c.Bind<Helpers::RoomController::Transitions>().FromMethod([](Platform::Container& c) {
            return std::make_shared<Helpers::RoomController::Transitions>(*c.Resolve<Kestrel::Gui::WindowManager>());
        });
    if (!c.HasBinding<Gameplay::Hotspots>())
        c.Bind<Gameplay::Hotspots>().FromMethod([](Platform::Container& c) {
            // Both services are optional: Hotspots is still built when either is not bound, and
            // receives an empty result in its place.
            return std::make_shared<Gameplay::Hotspots>(c.TryResolve<Kestrel::Cloud::DataService::IDataService>(),
                                                        c.TryResolve<Tessel::InteractManager>());
        });
}

void BindGameScreen(Platform::Container& c, Platform::Handle<Platform::GameObject> uiRoot,
                    std::shared_ptr<const Platform::SceneLoader> loader,
                    std::shared_ptr<const Platform::SceneTemplate> view) {
    // Only the view depends on the UI root, loader and template; the controller is bound
    // separately so that it can also be used with a view bound in another way.
    Kestrel::Gui::BindView<Ui::Game>(c, std::move(uiRoot), std::move(loader), std::move(view));
    BindGameController(c);
}

void BindGameController(Platform::Container& c) {
    c.Bind<Ux::Game>().FromMethod([](Platform::Container& c) {
        auto view = c.Resolve<Ui::Game>(); // the view first: it is instantiated now
        // Transitions must be bound by the time the controller is resolved, by either
        // BindGameTransitions or BindGameTransitionsUnconnected. Advertising and hotspots may be
        // missing.
        auto game = std::make_shared<Ux::Game>(view, c.Resolve<Gameplay::GameRoom>(), c.Resolve<Ux::Game::Transitions>(),
                                               c.Resolve<Backpack::CellContainer>(), c.Resolve<Tessel::InputController>(),
                                               c.Resolve<Helpers::RoomController>(),
                                               c.TryResolve<Advertising::AdvertiseManager>(),
                                               c.TryResolve<Gameplay::Hotspots>());
        // The feel, where it is bound: answers to taps and the texts of the level label.
        if (auto feedback = c.TryResolve<Feel::TapFeedback>()) game->SetFeedback(feedback);
        // The controller is given the Get member, not the GameTexts object.
        if (auto texts = c.TryResolve<GameTexts>()) game->SetTexts(texts->Get);
        if (auto moments = c.TryResolve<Helpers::ILevelMoments>()) game->SetMoments(moments);
        return game;
    });
}

void BindGameTransitionsUnconnected(Platform::Container& c) {
    c.Bind<Ux::Game::Transitions>().FromMethod([](Platform::Container&) {
        // Default-constructed transitions satisfy the Resolve in BindGameController before the
        // pause and tips screens exist.
        return std::make_shared<Ux::Game::Transitions>();
    });
}

} // namespace Vaultry::Installers
