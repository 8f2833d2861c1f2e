/*
 * Runs the main menu as a view with three buttons and a controller that ties them to window
 * open-signals. Constructing the controller settles the player's advertising group and starts the
 * music. Each Listen then hides the banner and hands the view its callbacks, and the view adapts
 * its layout if the screen is 4:3. The registration function at the end covers the view components
 * of this screen and of the other menu screens.
 */
#include "shell/menu/Menu.h"
#include <stdexcept>
#include <string>
#include "locks/widgets/Button.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"
#include "rooms/screen/Game.h"
#include "services/advertising/AdvertiseManager.h"
#include "services/analytics/AnalyticsEvents.h"
#include "services/analytics/AnalyticsSingle.h"
#include "shell/audio/MusicPlayer.h"
#include "shell/gui/WindowManager.h"
#include "shell/levelend/LevelEnd.h"
#include "shell/levels/LevelButton.h"
#include "shell/levels/Levels.h"
#include "shell/options/Options.h"
#include "shell/pause/Pause.h"
#include "shell/screens/Callbacks.h"
#include "shell/screens/ScreenShape.h"

namespace Vaultry::Ui {

void Menu::Listen(std::function<void()> onPlay, std::function<void()> onLevels, std::function<void()> onSettings) {
    if (auto b = _play.Lock()) b->Listen(std::move(onPlay));
    if (auto b = _settings.Lock()) b->Listen(std::move(onSettings));
    if (auto b = _levels.Lock()) b->Listen(std::move(onLevels));
    SetBackTo4x3();
}

void Menu::Unlisten() {
    for (auto* h : {&_play, &_levels, &_settings})
        if (auto b = h->Lock()) b->Unlisten();
}

void Menu::SetBackTo4x3() {
    // The logo moves relative to where it is, so a second squeeze would lower it by another 60;
    // the flag prevents that. It is set only after a squeeze, so on a screen of another shape the
    // next Listen checks again.
    if (_move3x4 || !Helpers::IsScreen4x3(gameObject())) return;
    Helpers::SqueezeFor4x3(_background, _logo, 60);
    _move3x4 = true;
}

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

Menu::Transitions::Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows)
    : Game(windows->Window<Ux::Game>()), Settings(windows->Window<Ux::Options>()),
      Levels(windows->Window<Ux::Levels>()) {}

Menu::Menu(std::shared_ptr<Transitions> transitions, std::shared_ptr<Ui::Menu> view,
           std::shared_ptr<Advertising::AdvertiseManager> advertiseManager, std::shared_ptr<Common::MusicPlayer> player,
           std::shared_ptr<Platform::IPrefs> prefs, std::shared_ptr<Platform::Random> random)
    : UxManager(Platform::Handle<Kestrel::Gui::IUi>(view)), _transitions(std::move(transitions)), _menuView(view),
      _advertiseManager(std::move(advertiseManager)), _prefs(std::move(prefs)), _random(std::move(random)) {
    // These checks come before ChangeGroupUser, which uses the store and the random source without
    // testing them. The view was copied, not moved, above, so the parameter can still be tested.
    if (!_transitions || !view || !_advertiseManager || !player || !_prefs || !_random)
        throw std::invalid_argument("Ux.Menu needs its transitions, view, advertising, music player, store and random source");
    ChangeGroupUser();
    player->Play();
}

void Menu::ChangeGroupUser() {
    if (!_prefs->HasKey(GroupKey)) {
        // The upper bound is exclusive: draws 1 to 29 give group 1 (29 in 99) and 30 to 99 give
        // group 2 (70 in 99).
        int draw = _random->Range(1, 100); // 1 to 99
        int group = draw < 30 ? 1 : 2;
        // Storing the key is what keeps later runs from drawing and reporting again.
        _prefs->SetInt(GroupKey, group);
        _prefs->Flush();
        Analytics::AnalyticsSingle::Controller().SendEvent(Analytics::AnalyticsEvents::GroupAdv,
                                                           Analytics::Node{{"User Group", group}});
    }
    Platform::DebugLog::Write("Group Adv=" + std::to_string(_prefs->GetInt(GroupKey, 0)));
}

void Menu::Listen() {
    _advertiseManager->Controller->Banner()->Hide();
    // The three callbacks have the same type, so a swapped order would still compile: play,
    // levels, settings.
    _menuView->Listen(Helpers::Fire(_transitions->Game), Helpers::Fire(_transitions->Levels),
                      Helpers::Fire(_transitions->Settings));
}

} // namespace Vaultry::Ux

namespace Vaultry {

void RegisterMenuComponents(Platform::ComponentRegistry& reg) {
    reg.Register<Ui::Menu>("Ui.Menu")
        .Base<Kestrel::Gui::Prefab>(reg)
        .Field("_play", &Ui::Menu::_play)
        .Field("_levels", &Ui::Menu::_levels)
        .Field("_settings", &Ui::Menu::_settings)
        .Field("_logo", &Ui::Menu::_logo)
        .Field("_background", &Ui::Menu::_background);
    Widgets::LevelButton::RegisterType(reg);
    Ui::Levels::RegisterType(reg);
    Ui::Pause::RegisterType(reg);
    Ui::Options::RegisterType(reg);
    Ui::LevelEnd::RegisterType(reg);
}

} // namespace Vaultry
