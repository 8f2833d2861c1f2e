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

namespace Backpack {
class CellContainer;
class StackContainer;
} // namespace Backpack
namespace Tessel {
class InputController;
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

namespace LevelsTest {

inline std::string AssetDir() { return VAULTRY_SOURCE_DIR "/assets"; }
inline std::string RoomFile(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "rooms/%02d", level);
    return name;
}

class RoomBench : public Vaultry::App::IScriptHost {
public:
    // Loads assets/rooms/NN.json of the 1-based level number.
    explicit RoomBench(int level);
    ~RoomBench() override;

    // Plays the room's walkthrough; returns the runner's failure text, or nullopt when it ran to its end.
    std::optional<std::string> PlayWalkthrough();
    std::optional<std::string> Play(std::vector<Vaultry::App::ScriptCommand> commands);

    bool Ended() const { return _ended; }
    Platform::GameObject* Object(const std::string& path) const;
    Vaultry::App::Engine& GetEngine() { return *_engine; }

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
    int _level;
    std::unique_ptr<Vaultry::App::Engine> _engine;
    std::unique_ptr<Platform::Container> _container;
    std::shared_ptr<Platform::GameObject> _room;
    std::shared_ptr<Backpack::CellContainer> _cells;
    std::shared_ptr<Backpack::StackContainer> _stack;
    std::shared_ptr<Vaultry::Components::BuildItems> _build;
    std::shared_ptr<Tessel::InputController> _input;
    std::shared_ptr<Platform::UiRoot> _ui;
    std::shared_ptr<Kestrel::Gui::NavigationStackNoRoot> _windows;
    class RoomScreen;
    std::shared_ptr<RoomScreen> _screen;
    bool _ended = false;
    int _pressedCell = -1;
};

} // namespace LevelsTest
