/*
 * Connects the options window's switches, language arrows and back button to the audio players,
 * the hotspot and language services and the main menu. Show copies the current state into the
 * switches; Listen supplies the callbacks through which later taps change that state. The view
 * half only passes callbacks and states to its widgets and adapts the layout, while the controller
 * half decides what a tap does. The hotspot and language services are optional, and the window
 * still works without them.
 */
#include "shell/options/Options.h"
#include <stdexcept>
#include "localization/Interfaces.h"
#include "localization/LanguagePreference.h"
#include "locks/widgets/Button.h"
#include "locks/widgets/ToggleButton.h"
#include "platform/scene/GameObject.h"
#include "platform/serial/Registry.h"
#include "rooms/hotspots/Hotspots.h"
#include "shell/audio/AudioPlayer.h"
#include "shell/audio/MusicPlayer.h"
#include "shell/gui/WindowManager.h"
#include "shell/menu/Menu.h"
#include "shell/screens/Callbacks.h"
#include "shell/screens/ScreenShape.h"

namespace Vaultry::Ui {

void Options::Listen(std::function<bool()> onMusic, std::function<bool()> onSound, std::function<void()> onBack,
                     std::function<void()> onPreviousLanguage, std::function<void()> onNextLanguage) {
    if (auto t = _music.Lock()) t->Listen(std::move(onMusic));
    if (auto t = _sound.Lock()) t->Listen(std::move(onSound));
    if (auto b = _back.Lock()) b->Listen(std::move(onBack));
    // The language callbacks default to null. An empty one is not passed on, so the arrow keeps
    // the binding it had.
    if (auto b = _previousLanguage.Lock(); b && onPreviousLanguage) b->Listen(std::move(onPreviousLanguage));
    if (auto b = _nextLanguage.Lock(); b && onNextLanguage) b->Listen(std::move(onNextLanguage));
    SetBackTo4x3();
}

void Options::ListenHotspots(std::function<bool()> onHotspots) {
    auto t = _hotspots.Lock();
    if (!t) return;
    // The whole row goes with the switch.
    if (auto row = t->gameObject().Parent()) row->SetActive(static_cast<bool>(onHotspots));
    // Without a callback any earlier binding is dropped, so a call with null undoes one made with
    // a callback.
    if (onHotspots) t->Listen(std::move(onHotspots));
    else t->Unlisten();
}

void Options::SetHotspots(bool on) {
    if (auto t = _hotspots.Lock()) t->SetState(on);
}

// Sound comes first here but music comes first in Listen; both are bool, so swapped arguments
// would compile and show the wrong states.
void Options::Set(bool sound, bool music) {
    if (auto t = _sound.Lock()) t->SetState(sound);
    if (auto t = _music.Lock()) t->SetState(music);
}

// Also releases the hotspot switch, which ListenHotspots binds separately from Listen. The
// visibility of its row is left as it was.
void Options::Unlisten() {
    if (auto t = _music.Lock()) t->Unlisten();
    if (auto t = _sound.Lock()) t->Unlisten();
    if (auto t = _hotspots.Lock()) t->Unlisten();
    if (auto b = _back.Lock()) b->Unlisten();
    if (auto b = _previousLanguage.Lock()) b->Unlisten();
    if (auto b = _nextLanguage.Lock()) b->Unlisten();
}

void Options::SetBackTo4x3() {
    // The flag stops a reopened window from lowering the logo by another 65.
    if (_move3x4 || !Helpers::IsScreen4x3(gameObject())) return;
    Helpers::SqueezeFor4x3(_background, _logo, 65);
    _move3x4 = true;
}

void Options::RegisterType(Platform::ComponentRegistry& reg) {
    reg.Register<Options>("Ui.Options")
        .Base<Kestrel::Gui::Prefab>(reg)
        .Field("_back", &Options::_back)
        .Field("_sound", &Options::_sound)
        .Field("_music", &Options::_music)
        .Field("_hotspots", &Options::_hotspots)
        .Field("_previousLanguage", &Options::_previousLanguage)
        .Field("_nextLanguage", &Options::_nextLanguage)
        .Field("_background", &Options::_background)
        .Field("_logo", &Options::_logo);
}

} // namespace Vaultry::Ui

namespace Vaultry::Ux {

Options::Transitions::Transitions(const std::shared_ptr<Kestrel::Gui::WindowManager>& windows)
    : Menu(windows->Window<Ux::Menu>()) {}

Options::Options(std::shared_ptr<Ui::Options> view, std::shared_ptr<Transitions> transitions,
                 std::shared_ptr<Common::AudioPlayer> audio, std::shared_ptr<Common::MusicPlayer> music,
                 std::shared_ptr<Kestrel::Localization::ILocalizationLanguage> language,
                 std::shared_ptr<Kestrel::Cloud::DataService::IDataService> store,
                 std::shared_ptr<Gameplay::Hotspots> hotspots)
    : UxManager(Platform::Handle<Kestrel::Gui::IUi>(view)), _optionsView(view), _transitions(std::move(transitions)),
      _audio(audio), _music(music), _language(std::move(language)), _store(std::move(store)),
      _hotspots(std::move(hotspots)) {
    // The language service, the store and the hotspots are left out of this check because the
    // methods that use them test for null first.
    if (!view || !_transitions || !audio || !music)
        throw std::invalid_argument("Ux.Options needs its view, transitions and the audio and music players");
}

void Options::Show() {
    UxManager::Show();
    // A switch has two states, so a volume above 0 shows as on: 0.3 is on, 0 is off.
    _optionsView->Set(_audio->Volume() > 0, _music->Volume() > 0);
    if (_hotspots) _optionsView->SetHotspots(_hotspots->Enabled());
}

void Options::Listen() {
    // The arrow callbacks hold the controller weakly, so the view's buttons neither keep it alive
    // nor call it once it is gone. This needs the controller to be owned by a shared_ptr, as
    // make_shared provides in the screen bindings; otherwise the weak pointer is empty and the
    // arrows do nothing.
    std::weak_ptr<Options> weak = weak_from_this();
    _optionsView->Listen(Helpers::Toggle(_music), Helpers::Toggle(_audio), Helpers::Fire(_transitions->Menu),
                         [weak] {
                             if (auto self = weak.lock()) self->PreviousLanguage();
                         },
                         [weak] {
                             if (auto self = weak.lock()) self->NextLanguage();
                         });
    if (!_hotspots) {
        // Passing null hides the hotspot row and unbinds its switch.
        _optionsView->ListenHotspots(nullptr);
        return;
    }
    _optionsView->ListenHotspots([hotspots = std::weak_ptr<Gameplay::Hotspots>(_hotspots)] {
        auto h = hotspots.lock();
        if (!h) return false;
        h->SetEnabled(!h->Enabled());
        // The state is read back from the service after the change, so the switch shows what the
        // service holds rather than what was asked for.
        return h->Enabled();
    });
}

void Options::NextLanguage() {
    if (!_language) return;
    _language->NextLanguage();
    // Must follow the switch, because StoreLanguage reads the service's current language.
    StoreLanguage();
}

void Options::PreviousLanguage() {
    if (!_language) return;
    _language->PreviousLanguage();
    StoreLanguage();
}

// Both callers have already checked the language service, so only the store is tested here.
// Without a store the language still changes but is not saved.
void Options::StoreLanguage() {
    if (_store) Kestrel::Localization::LanguagePreference::Write(*_store, _language->CurrentLanguage());
}

} // namespace Vaultry::Ux
