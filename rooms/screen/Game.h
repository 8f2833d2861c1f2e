#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "platform/scene/Handle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLabel.h"
#include "rooms/screen/Cell.h"
#include "shell/gui/OpenSignal.h"
#include "shell/gui/Prefab.h"
#include "shell/gui/UxManager.h"

namespace Backpack {
class CellContainer;
class Container;
} // namespace Backpack
namespace Tessel {
class InputController;
}
namespace Advertising {
class AdvertiseManager;
}
namespace Vaultry::Components {
class BuildItems;
}
namespace Vaultry::Gameplay {
class GameRoom;
class Hotspots;
} // namespace Vaultry::Gameplay
namespace Vaultry::Helpers {
class ILevelMoments;
class RoomController;
} // namespace Vaultry::Helpers
namespace Vaultry::Widgets {
class Button;
}
namespace Vaultry::Feel {
class TapFeedback;
}
namespace Vaultry::Ux {
// The pause window and the hints pop-up, which the game screen opens.
class Pause;
class Tips;
} // namespace Vaultry::Ux

namespace Vaultry::Ui {

// The view of the screen shown while a room is played: pause and hints buttons and the row of
// inventory cells. Its per-frame step calls the tick while one is set.
class Game : public Kestrel::Gui::Prefab {
public:
    void Listen(std::function<void()> onPause, std::function<void()> onTips, std::function<void(int)> onCell,
                std::function<void()> tick);
    // The eye button: shown with a function to call on its tap, hidden without one.
    void ListenReveal(std::function<void()> onReveal);
    void Unlisten() override;
    // Cell i of the view shows cell i of the container. A view cell beyond the container shows nothing.
    void Set(const std::shared_ptr<Backpack::Container>& container);
    void DeactivateFade();

    bool Ticking() const { return static_cast<bool>(_tick); }
    // The level label's text, asked every frame while the view shows (set only when it changes).
    void SetLevelText(std::function<std::string()> text) { _levelText = std::move(text); }
    void Update() override;

    Platform::Handle<Widgets::Button> _pause, _tips;
    Platform::Handle<Widgets::Button> _reveal; // the hotspot reveal's eye (optional)
    Platform::Handle<Platform::UiImage> _fade;
    std::vector<Platform::Handle<Cell>> _cells;
    Platform::Handle<Platform::UiLabel> _level; // optional: which level this is

private:
    std::function<void()> _tick;
    std::function<std::string()> _levelText;
};

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

// The game screen's controller: shows the banner, binds the cells to the inventory, drives the
// room's input every frame, opens pause and hints, combines build components, and loads the
// current level when the screen opens without a room.
class Game : public Kestrel::Gui::UxManager, public std::enable_shared_from_this<Game> {
public:
    struct Transitions {
        // Signals that open nothing (firing them does nothing): for compositions without the
        // pause or hints screens.
        Transitions();
        Transitions(std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Pause>> pause,
                    std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Tips>> tips);
        // Pause as a window and Tips as a pop-up; instantiate where both controllers are complete
        // types: Transitions::Create<Ux::Pause, Ux::Tips>(windowManager).
        template <class PauseT, class TipsT, class WindowManagerT>
        static std::shared_ptr<Transitions> Create(WindowManagerT& windows) {
            return std::make_shared<Transitions>(windows.template Window<PauseT>(), windows.template PopUp<TipsT>());
        }

        const std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Pause>> Pause;
        const std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Tips>> Tips;
    };

    Game(std::shared_ptr<Ui::Game> view, std::shared_ptr<Gameplay::GameRoom> game, std::shared_ptr<Transitions> transitions,
         std::shared_ptr<Backpack::CellContainer> container, std::shared_ptr<Tessel::InputController> input,
         std::shared_ptr<Helpers::RoomController> roomController,
         std::shared_ptr<Advertising::AdvertiseManager> advertiseManager,
         std::shared_ptr<Gameplay::Hotspots> hotspots = nullptr);
    ~Game() override;

    void Listen() override;
    void OnTips();
    // The inventory tap: a single selection, or with a set of build components in the inventory,
    // adding to the selection and combining once two components are selected.
    void OnCell(int index);
    // The room's input, then the room's own step. A completed level takes no more taps: they are
    // dropped, not kept for the next room.
    void Tick();

    // Optional collaborators: the answers to taps, the moment between levels that holds the room's
    // taps, and the localized text of a table key.
    void SetFeedback(std::weak_ptr<Feel::TapFeedback> feedback) { _feedback = std::move(feedback); }
    void SetMoments(std::weak_ptr<Helpers::ILevelMoments> moments) { _moments = std::move(moments); }
    void SetTexts(std::function<std::string(const std::string& key)> texts);
    // "Level 007": the table's word for a level and the number shown everywhere.
    std::string LevelText() const;

private:
    Platform::Handle<Ui::Game> _gameView;
    Platform::Handle<Gameplay::GameRoom> _game;
    std::shared_ptr<Transitions> _transitions;
    std::shared_ptr<Backpack::CellContainer> _container;
    std::shared_ptr<Tessel::InputController> _input;
    Platform::Handle<Helpers::RoomController> _roomController;
    std::shared_ptr<Advertising::AdvertiseManager> _advertiseManager;
    std::unique_ptr<Components::BuildItems> _buildItems;
    bool Held() const;

    std::weak_ptr<Feel::TapFeedback> _feedback;
    std::weak_ptr<Helpers::ILevelMoments> _moments;
    std::function<std::string(const std::string&)> _texts;
    std::shared_ptr<Gameplay::Hotspots> _hotspots;
};

} // namespace Vaultry::Ux
