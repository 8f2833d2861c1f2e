#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "platform/prefs/Prefs.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPanel.h"
#include "shell/gui/OpenSignal.h"
#include "shell/gui/Prefab.h"
#include "shell/gui/UxManager.h"
#include "shell/levels/LevelButton.h"

namespace Platform {
class ComponentRegistry;
}
namespace Kestrel::Gui {
class WindowManager;
}
namespace Vaultry::Helpers {
class RoomController;
}
namespace Vaultry::Ux {
class Game;
class Menu;
} // namespace Vaultry::Ux

namespace Vaultry::Ui {

// The level list: one button per level in level order inside a clipping panel, and a back button.
class Levels : public Kestrel::Gui::Prefab {
public:
    // Refreshes every button from the stored highest level reached ("maxOpenedLevel"): buttons up to
    // it and the one after are enabled, the rest locked. A tap on button i calls onSelect(i).
    void Listen(std::function<void(int)> onSelect, std::function<void()> onMenu);
    void Unlisten() override;

    // Takes the preference store.
    void Inject(Platform::Container& container) override;
    void SetPrefs(std::shared_ptr<Platform::IPrefs> prefs) { _prefs = std::move(prefs); }

    // "Ui.Levels": "_back", "_levels", "_buttonBack", "_levelsPanel".
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Widgets::Button> _back;
    std::vector<Platform::Handle<Widgets::LevelButton>> _levels;
    Platform::Handle<Platform::UiImage> _buttonBack;
    Platform::Handle<Platform::UiPanel> _levelsPanel;
    bool _move3x4 = false;

private:
    // On a 4:3 screen, once: the back button's sprite moves by (-30, -30) at 0.75 scale, and the
    // panel's clip region moves up 75 and loses 200 of its height.
    void SetButtonBackTo4x4();

    std::shared_ptr<Platform::IPrefs> _prefs;
};

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

class Levels : public Kestrel::Gui::UxManager {
public:
    struct Transitions {
        explicit Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows);
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Menu>> Menu;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Game>> Game;
    };

    Levels(std::shared_ptr<Ui::Levels> view, std::shared_ptr<Transitions> transitions,
           std::shared_ptr<Helpers::RoomController> roomController);

    void Listen() override;
    // Starts the level with that index and opens the game screen on it.
    void OnSelect(int index);

private:
    Platform::Handle<Ui::Levels> _levelsView;
    std::shared_ptr<Transitions> _transitions;
    Platform::Handle<Helpers::RoomController> _roomController; // a scene component
};

} // namespace Vaultry::Ux
