#pragma once
#include <functional>
#include <memory>
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiImage.h"
#include "shell/gui/OpenSignal.h"
#include "shell/gui/Prefab.h"
#include "shell/gui/UxManager.h"

namespace Platform {
class ComponentRegistry;
}
namespace Kestrel::Gui {
class WindowManager;
}
namespace Vaultry::Widgets {
class Button;
}
namespace Advertising {
class AdvertiseManager;
}
namespace Common {
class MusicPlayer;
}
namespace Vaultry::Ux {
class Game;
class Options;
class Levels;
} // namespace Vaultry::Ux

namespace Vaultry::Ui {

// The main menu's view: Play, Levels and Settings over the background and the logo.
class Menu : public Kestrel::Gui::Prefab {
public:
    void Listen(std::function<void()> onPlay, std::function<void()> onLevels, std::function<void()> onSettings);
    void Unlisten() override;

    Platform::Handle<Widgets::Button> _play, _levels, _settings;
    Platform::Handle<Platform::UiImage> _logo, _background;
    bool _move3x4 = false;

private:
    // On a 4:3 screen, once: the background is squeezed to 0.8 of its height, the logo lowered by 60.
    void SetBackTo4x3();
};

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

// The main menu. Created once, when it first opens at start: it assigns the player's advertising
// group on the first run and starts the music.
class Menu : public Kestrel::Gui::UxManager {
public:
    static constexpr const char* GroupKey = "group";

    struct Transitions {
        explicit Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows);
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Game>> Game;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Options>> Settings;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Levels>> Levels;
    };

    // The store and the random source serve the group draw.
    Menu(std::shared_ptr<Transitions> transitions, std::shared_ptr<Ui::Menu> view,
         std::shared_ptr<Advertising::AdvertiseManager> advertiseManager, std::shared_ptr<Common::MusicPlayer> player,
         std::shared_ptr<Platform::IPrefs> prefs, std::shared_ptr<Platform::Random> random);

    // First run only (no "group" stored): draws 1..99, group 1 below 30, else 2; stores it and reports
    // it as "GAME.adv". A stored group is kept.
    void ChangeGroupUser();
    void Listen() override;

private:
    std::shared_ptr<Transitions> _transitions;
    Platform::Handle<Ui::Menu> _menuView;
    std::shared_ptr<Advertising::AdvertiseManager> _advertiseManager;
    std::shared_ptr<Platform::IPrefs> _prefs;
    std::shared_ptr<Platform::Random> _random;
};

} // namespace Vaultry::Ux

namespace Vaultry {
// Registers the view components of the menu screens: main menu, level list with its level buttons,
// pause, options and level end.
void RegisterMenuComponents(Platform::ComponentRegistry& registry);
} // namespace Vaultry
