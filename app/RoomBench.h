#pragma once
// One room file played on its own: the real engine frame, the real components, the inventory and
// the room input of the game, with a stand-in for the game screen's inventory row, and the game's
// lock windows over a stand-in for the game screen (the room takes input while it is on top). Walkthroughs run
// through the real script runner, so a room can be checked before (and apart from) the whole game.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include "app/Engine.h"
#include "app/Script.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"
#include "platform/core/Math.h"

namespace Backpack {
class CellContainer;
class StackContainer;
} // namespace Backpack
namespace Tessel {
class IInteractable;
class InputController;
class InteractManager;
}
namespace Platform {
class UiRoot;
}
namespace Kestrel::Gui {
class NavigationStackNoRoot;
}
namespace Vaultry::Components {
class BuildItems;
}

namespace Vaultry::App {

// Where a bench finds its room, and what it stands for.
struct RoomBenchSetup {
    std::string assetDir;  // the game's assets (settings, catalogue, lock windows)
    std::string room;      // the room file without ".json", relative to assetDir ("rooms/03")
    int level = 1;         // its 1-based level number
    bool lastLevel = false; // finishing it returns to the main menu
    std::string dataDir;   // scratch folder for the engine (prefs stay in memory)
};

class RoomBench : public IScriptHost {
public:
    explicit RoomBench(const RoomBenchSetup& setup);
    ~RoomBench() override;

    // Plays the room's walkthrough (the room file's ".walk"); returns the runner's failure text, or
    // nullopt when it ran to its end.
    std::optional<std::string> PlayWalkthrough();
    std::optional<std::string> Play(std::vector<ScriptCommand> commands);

    bool Ended() const { return _ended; }
    int Level() const { return _level; }
    const std::string& RoomName() const { return _setup.room; }
    Platform::GameObject* Object(const std::string& path) const;
    Engine& GetEngine() { return *_engine; }
    // The room's pick of one tap: the interactable a press at this world point goes to, if any.
    std::shared_ptr<Tessel::IInteractable> TapWinner(Platform::Vec2 world) const;
    // The interactables a tap could reach now (active object, live collider), in registration order.
    std::vector<std::shared_ptr<Tessel::IInteractable>> Tappable() const;

    // IScriptHost
    std::optional<std::string> UiPoint(const std::string& view, const std::string& field, int index, float& x,
                                       float& y) override;
    std::optional<std::string> UiText(const std::string& view, const std::string& field, int index,
                                      std::string& text) override;
    std::optional<std::string> RoomPoint(const std::string& path, float& x, float& y) override;
    void PointerEvent(Pointer kind, float x, float y) override;
    void BackKey() override;
    void TextKey(char key) override;
    void Screenshot(const std::string& file) override;
    double GameTime() const override;
    // "Ux.Game" while no lock window is open; the main menu after the last level.
    std::string TopWindow() const override;
    std::optional<std::string> Pref(const std::string&) const override { return std::nullopt; }
    int CurrentLevel() const override { return _ended ? _level : _level - 1; }
    std::pair<std::string, int> Cell(int index) const override;
    int SelectedCell() const override;

private:
    RoomBenchSetup _setup;
    int _level;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<Platform::Container> _container;
    std::shared_ptr<Platform::GameObject> _room;
    std::shared_ptr<Backpack::CellContainer> _cells;
    std::shared_ptr<Backpack::StackContainer> _stack;
    std::shared_ptr<Vaultry::Components::BuildItems> _build;
    std::shared_ptr<Tessel::InputController> _input;
    std::shared_ptr<Tessel::InteractManager> _interact;
    std::shared_ptr<Platform::UiRoot> _ui;
    std::shared_ptr<Kestrel::Gui::NavigationStackNoRoot> _windows;
    class RoomScreen;
    std::shared_ptr<RoomScreen> _screen;
    bool _ended = false;
    int _pressedCell = -1;
};

} // namespace Vaultry::App
