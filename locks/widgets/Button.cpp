/*
 * Carries a click through a chain: the bound handler calls Press, which plays the shared sound and
 * calls the derived type's Click, and OnComplete runs the callback once that type calls it.
 */
#include "locks/widgets/Button.h"
#include "platform/di/Container.h"
#include "platform/serial/Registry.h"
#include "shell/audio/AudioPlayer.h"

namespace Vaultry::Widgets {

void Button::Listen(std::function<void()> action) {
    _callback = std::move(action);
    // The handler holds the button weakly, so it doesn't keep the button alive, and a click after
    // its end does nothing.
    std::weak_ptr<Component> weak = weak_from_this();
    SetOnClick([weak] {
        if (auto self = std::static_pointer_cast<Button>(weak.lock())) self->Press();
    });
}

void Button::Unlisten() { ClearOnClick(); }

void Button::Press() {
    if (auto player = _audioSource.Lock())
        if (Parametres && Parametres->SoundOnPressed) player->Play(Parametres->SoundOnPressed);
    Click();
}

void Button::OnComplete() {
    if (_callback) {
        auto callback = _callback; // the callback may listen anew
        callback();
    }
}

void Button::Inject(Platform::Container& container) {
    // A service that isn't bound leaves the earlier value in place.
    if (auto settings = container.TryResolve<Settings>()) Parametres = settings;
    if (auto player = container.TryResolve<Common::AudioPlayer>()) _audioSource = player;
}

void Button::RegisterType(Platform::ComponentRegistry& registry) {
    registry.Register<Button>("Widgets.Button").Op("Unlisten", &Button::Unlisten);
}

} // namespace Vaultry::Widgets
