#pragma once
#include <functional>
#include <memory>
#include <string>
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/ui/UiLabel.h"
#include "services/advertising/Enums.h"
#include "shell/gui/Prefab.h"
#include "shell/gui/UxManager.h"

namespace Platform {
class ComponentRegistry;
class SignalBus;
} // namespace Platform
namespace Advertising {
class AdvertiseManager;
}
namespace Kestrel::Localization {
class LocalizationManager;
}
namespace Vaultry::Helpers {
class RoomController;
}
namespace Vaultry::Settings {
struct TipsData;
}
namespace Vaultry::Widgets {
class PushButton;
}

namespace Vaultry::Ui {

// The hints pop-up: the offer (a caption and a button), the revealed hint, the confirmation panel
// shown before the video, and the panel saying that no video is available.
class Tips : public Kestrel::Gui::Prefab {
public:
    void Listen(std::function<void()> onGet, std::function<void()> onClose, std::function<void()> onNoInet,
                std::function<void()> showWarning, std::function<void()> hideWarning,
                std::function<void()> closeWarning);
    void Unlisten() override;
    void SetGetTipText(const std::string& text);
    // The revealed part with the text, in place of the offer.
    void ShowTip(const std::string& text);
    // The offer again, with no hint text.
    void Reset();
    void ShowNoInet(bool show);
    void ShowWarning(bool show);

    bool TipShown() const;
    bool WarningShown() const;
    bool NoInetShown() const;

    // "Ui.Tips": the fields below.
    static void RegisterType(Platform::ComponentRegistry& registry);

    Platform::Handle<Platform::GameObject> _getTipsObject, _tipTextObject, _warningPanel, _noInet;
    Platform::Handle<Platform::UiLabel> _tipText, _getTipText;
    Platform::Handle<Widgets::PushButton> _getTip, _closeButton, _yesButton, _noButton, _closeWarning, _noInetButton;
};

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

// Offers the current level's hint; reveals it after the player confirms and a rewarded video has
// played through. The revealed hint stays for the rest of the level; nothing is stored.
class Tips : public Kestrel::Gui::UxManager, public std::enable_shared_from_this<Tips> {
public:
    Tips(std::shared_ptr<Ui::Tips> view, Platform::SignalBus& signals,
         std::shared_ptr<Kestrel::Localization::LocalizationManager> localization,
         std::shared_ptr<Helpers::RoomController> roomController,
         std::shared_ptr<Advertising::AdvertiseManager> adSdk, std::shared_ptr<Settings::TipsData> tipsData);

    void Listen() override;

    void OnGetTip();
    void OnClose();
    void OnNoInet();
    void ShowWarning();
    void HideWarning();
    void CloseWarning();
    void OnShowResult(Advertising::Enums::Result result);

    // "Level" and the level number (index + 1) with at least two digits: Level04, Level100.
    static std::string HintKey(int levelIndex);
    // A video is playing and its answer has not come yet.
    bool Waiting() const { return _waiting; }

private:
    Platform::Handle<Ui::Tips> _tipsView;
    Platform::SignalBus* _onBack; // the container's bus, with NavigationSignal::OnBack declared
    std::shared_ptr<Kestrel::Localization::LocalizationManager> _localization;
    Platform::Handle<Helpers::RoomController> _roomController; // a scene component
    std::shared_ptr<Advertising::AdvertiseManager> _adSdk;
    std::shared_ptr<Settings::TipsData> _tipsData;
    int _level = 0;
    bool _waiting = false;
};

} // namespace Vaultry::Ux
