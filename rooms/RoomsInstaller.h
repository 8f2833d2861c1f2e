#pragma once
#include <memory>
#include "platform/di/Container.h"
#include "platform/scene/Handle.h"
#include "platform/serial/SceneLoader.h"
#include "rooms/screen/Game.h"
#include "shell/gui/WindowManager.h"

namespace Platform {
class Scene;
}
namespace Vaultry::Settings {
class RoomsData;
}

namespace Vaultry::Installers {

struct RoomsSettings {
    // The level list; when null, the container must already hold one.
    std::shared_ptr<Settings::RoomsData> roomsData;
    // Reads the room files; install the game's "sprite", "thing" and "sound" checks on it so that
    // a room naming something missing fails with the file, the object path and the field.
    std::shared_ptr<const Platform::SceneLoader> loader;
};

// Declares QuestSignal::LevelEnd, then QuestSignal::LevelStart.
void DeclareLevelSignals(Platform::SignalBus& signals);

// Binds, each a single instance: RoomsData (the settings' instance, unless bound already), GameRoom and RoomController
// (the first such components in the scene, looked up when first needed), RoomFactory,
// and, unless bound already, RoomController::Transitions (Menu opens Ux::Menu as a window) and
// IWallClock (the system clock).
// Needs the WindowManager, the inventory, the advertising manager, the AudioPlayer and the
// preference store bound too (RoomController resolves them when the scene is injected).
void InstallRooms(Platform::Container& container, Platform::Scene& scene, const RoomsSettings& settings);

// The game screen: the view Ui::Game from its template (instantiated under the UI root on first
// use) and the controller Ux::Game. Its Ux::Game::Transitions are bound separately, with
// BindGameTransitions<Ux::Pause, Ux::Tips>(container) once both screens exist, or
// BindGameTransitionsUnconnected(container) before.
void BindGameScreen(Platform::Container& container, Platform::Handle<Platform::GameObject> uiRoot,
                    std::shared_ptr<const Platform::SceneLoader> loader,
                    std::shared_ptr<const Platform::SceneTemplate> view);

// The controller Ux::Game alone; its view must be bound.
void BindGameController(Platform::Container& container);

template <class PauseT, class TipsT>
void BindGameTransitions(Platform::Container& container) {
    container.Bind<Ux::Game::Transitions>().FromMethod([](Platform::Container& c) {
        return Ux::Game::Transitions::Create<PauseT, TipsT>(*c.template Resolve<Kestrel::Gui::WindowManager>());
    });
}

// Pause and hints signals that open nothing.
void BindGameTransitionsUnconnected(Platform::Container& container);

} // namespace Vaultry::Installers
