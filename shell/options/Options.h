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
namespace Vaultry::Ux {
class Menu;
}
namespace Common {
class AudioPlayer;
class MusicPlayer;
} // namespace Common
namespace Kestrel::Localization {
class ILocalizationLanguage;
}
namespace Kestrel::Cloud::DataService {
class IDataService;
}
namespace Vaultry::Gameplay {
class Hotspots;
}

namespace Vaultry::Ui {

// The options window of the main menu: sound and music switches, the language and a way back.
class Options : public Kestrel::Gui::Prefab {
public:
    void Listen(std::function<bool()> onMusic, std::function<bool()> onSound, std::function<void()> onBack,
                std::function<void()> onPreviousLanguage = nullptr, std::function<void()> onNextLanguage = nullptr);
    // The hotspot reveal's switch: bound to the toggle, which returns the new state (the row
    // is hidden without one).
    void ListenHotspots(std::function<bool()> onHotspots);
    // The switches' displayed states.
    void Set(bool sound, bool music);
    void SetHotspots(bool on);
    void Unlisten() override;

    // "Ui.Options": "_back", "_sound", "_music", "_hotspots", "_previousLanguage", "_nextLanguage",
    // "_background", "_logo".
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Widgets::Button> _back;
    Platform::Handle<Widgets::Button> _previousLanguage, _nextLanguage; // the language row's arrows
    Platform::Handle<Widgets::ToggleButton> _sound, _music;
    Platform::Handle<Widgets::ToggleButton> _hotspots; // optional
    Platform::Handle<Platform::UiImage> _background, _logo;
    bool _move3x4 = false;

private:
    // On a 4:3 screen, once: the background is squeezed to 0.8 of its height, the logo lowered by 65.
    void SetBackTo4x3();
};

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

class Options : public Kestrel::Gui::UxManager, public std::enable_shared_from_this<Options> {
public:
    struct Transitions {
        explicit Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows);
        std::shared_ptr<Kestrel::Gui::OpenSignal<Ux::Menu>> Menu;
    };

    // Without a language service or a store the language row does nothing.
    Options(std::shared_ptr<Ui::Options> view, std::shared_ptr<Transitions> transitions,
            std::shared_ptr<Common::AudioPlayer> audio, std::shared_ptr<Common::MusicPlayer> music,
            std::shared_ptr<Kestrel::Localization::ILocalizationLanguage> language = nullptr,
            std::shared_ptr<Kestrel::Cloud::DataService::IDataService> store = nullptr,
            std::shared_ptr<Gameplay::Hotspots> hotspots = nullptr);

    // Shows the view, then sets the switches from the stored volumes.
    void Show() override;
    void Listen() override;
    // The next or previous language of the table: every label follows at once, and the choice is
    // stored for the next start.
    void NextLanguage();
    void PreviousLanguage();

private:
    void StoreLanguage();

    Platform::Handle<Ui::Options> _optionsView;
    std::shared_ptr<Transitions> _transitions;
    Platform::Handle<Common::AudioPlayer> _audio; // scene components
    Platform::Handle<Common::MusicPlayer> _music;
    std::shared_ptr<Kestrel::Localization::ILocalizationLanguage> _language;
    std::shared_ptr<Kestrel::Cloud::DataService::IDataService> _store;
    std::shared_ptr<Gameplay::Hotspots> _hotspots;
};

} // namespace Vaultry::Ux
