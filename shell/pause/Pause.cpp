/*
 * Drives the pause window: two audio switches, a way back to the game screen and a way out to the
 * main menu. Show fills the switches from the players' volumes; Listen hides the banner and binds
 * the callbacks. The audio and back callbacks act directly on the players and the game signal,
 * while the menu callback goes through the controller because the room has to be reset first. The
 * view half passes callbacks and states to its widgets and adapts the layout on 4:3 screens.
 */
#include "shell/pause/Pause.h"
#include <stdexcept>
#include "locks/widgets/Button.h"
#include "locks/widgets/ToggleButton.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"
#include "rooms/helpers/RoomController.h"
#include "rooms/screen/Game.h"
#include "services/advertising/AdvertiseManager.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/audio/MusicPlayer.h"
#include "shell/gui/WindowManager.h"
#include "shell/menu/Menu.h"
#include "shell/screens/Callbacks.h"
#include "shell/screens/ScreenShape.h"

namespace Vaultry::Ui {

void Pause::Listen(std::function<bool()> onMusic, std::function<bool()> onSound, std::function<void()> onBack,
                   std::function<void()> onMenu) {
    if (auto t = _music.Lock()) t->Listen(std::move(onMusic));
    if (auto t = _sound.Lock()) t->Listen(std::move(onSound));
    if (auto b = _back.Lock()) b->Listen(std::move(onBack));
    if (auto b = _menu.Lock()) b->Listen(std::move(onMenu));
    SetLogoTo4x3();
}

// Takes sound before music, the reverse of Listen, and the compiler cannot catch a swap.
void Pause::Set(bool sound, bool music) {
    if (auto t = _sound.Lock()) t->SetState(sound);
    if (auto t = _music.Lock()) t->SetState(music);
}

void Pause::Unlisten() {
    if (auto t = _music.Lock()) t->Unlisten();
    if (auto t = _sound.Lock()) t->Unlisten();
    if (auto b = _back.Lock()) b->Unlisten();
    if (auto b = _menu.Lock()) b->Unlisten();
}

void Pause::SetLogoTo4x3() {
    // The logo drop is relative, so the flag keeps a second Listen from lowering it by 65 again.
    if (_move3x4 || !Helpers::IsScreen4x3(gameObject())) return;
    Helpers::SqueezeFor4x3(_background, _logo, 65);
    _move3x4 = true;
}

void Pause::RegisterType(Platform::ComponentRegistry& reg) {
    reg.Register<Pause>("Ui.Pause")
        .Base<Kestrel::Gui::Prefab>(reg)
        .Field("_back", &Pause::_back)
        .Field("_menu", &Pause::_menu)
        .Field("_sound", &Pause::_sound)
        .Field("_music", &Pause::_music)
        .Field("_logo", &Pause::_logo)
        .Field("_background", &Pause::_background);
}

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

Pause::Transitions::Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows)
    : Menu(windows->Window<Ux::Menu>()), Game(windows->Window<Ux::Game>()) {}

Pause::Pause(std::shared_ptr<Ui::Pause> view, std::shared_ptr<Transitions> transitions,
             std::shared_ptr<Common::AudioPlayer> audio, std::shared_ptr<Common::MusicPlayer> music,
             std::shared_ptr<Advertising::AdvertiseManager> banners,
             std::shared_ptr<Helpers::RoomController> roomController)
    : UxManager(Platform::Handle<Kestrel::Gui::IUi>(view)), _pauseView(view), _transitions(std::move(transitions)),
      _audio(audio), _music(music), _banners(std::move(banners)), _roomController(roomController) {
    // The view, both players and the room controller were copied into their handles, so their
    // parameters are still valid to test; the moved ones are tested through their members.
    if (!view || !_transitions || !audio || !music || !_banners || !roomController)
        throw std::invalid_argument(
            "Ux.Pause needs its view, transitions, the audio and music players, advertising and the room controller");
}

void Pause::Show() {
    UxManager::Show();
    // Volumes are read afresh on each Show, so a change made since the window was last open
    // appears in the switches.
    _pauseView->Set(_audio->Volume() > 0, _music->Volume() > 0);
}

void Pause::Listen() {
    _banners->Controller->Banner()->Hide();
    // Going back only fires the game signal and does not touch the room controller, unlike
    // GoToMenu.
    _pauseView->Listen(Helpers::Toggle(_music), Helpers::Toggle(_audio), Helpers::Fire(_transitions->Game),
                       [this] { GoToMenu(); });
}

void Pause::GoToMenu() {
    // The reset comes first, so it is done before the menu starts to open.
    _roomController->ResetRoom();
    _transitions->Menu->Fire();
}

} // namespace Vaultry::Ux
