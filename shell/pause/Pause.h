#pragma once
#include <functional>
#include <memory>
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
class ToggleButton;
} // namespace Vaultry::Widgets
namespace Vaultry::Helpers {
class RoomController;
}
namespace Vaultry::Ux {
class Game;
class Menu;
} // namespace Vaultry::Ux
namespace Advertising {
class AdvertiseManager;
}
namespace Common {
class AudioPlayer;
class MusicPlayer;
} // namespace Common

namespace Vaultry::Ui {

// The pause window: sound and music switches, back to the room, or leave it for the main menu.
class Pause : public Kestrel::Gui::Prefab {
public:
    void Listen(std::function<bool()> onMusic, std::function<bool()> onSound, std::function<void()> onBack,
                std::function<void()> onMenu);
    // The switches' displayed states.
    void Set(bool sound, bool music);
    void Unlisten() override;

    // "Ui.Pause": "_back", "_menu", "_sound", "_music", "_logo", "_background".
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Widgets::Button> _back, _menu;
    Platform::Handle<Widgets::ToggleButton> _sound, _music;
    Platform::Handle<Platform::UiImage> _logo, _background;
    bool _move3x4 = false;

private:
    // On a 4:3 screen, once: the background is squeezed to 0.8 of its height, the logo lowered by 65.
    void SetLogoTo4x3();
};

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

class Pause : public Kestrel::Gui::UxManager {
public:
    struct Transitions {
        explicit Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows);
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Menu>> Menu;
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Game>> Game;
    };

    Pause(std::shared_ptr<Ui::Pause> view, std::shared_ptr<Transitions> transitions,
          std::shared_ptr<Common::AudioPlayer> audio, std::shared_ptr<Common::MusicPlayer> music,
          std::shared_ptr<Advertising::AdvertiseManager> banners, std::shared_ptr<Helpers::RoomController> roomController);

    // Shows the view, then sets the switches from the stored volumes.
    void Show() override;
    void Listen() override;
    // Leaves the room (destroyed without a level-end signal or report) for the main menu.
    void GoToMenu();

private:
    Platform::Handle<Ui::Pause> _pauseView;
    std::shared_ptr<Transitions> _transitions;
    Platform::Handle<Common::AudioPlayer> _audio; // scene components
    Platform::Handle<Common::MusicPlayer> _music;
    std::shared_ptr<Advertising::AdvertiseManager> _banners;
    Platform::Handle<Helpers::RoomController> _roomController;
};

} // namespace Vaultry::Ux
