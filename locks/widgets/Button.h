#pragma once
#include <functional>
#include <memory>
#include "platform/scene/Handle.h"
#include "platform/ui/Clickable.h"

namespace Platform {
class ComponentRegistry;
class SoundClip;
} // namespace Platform

namespace Common {
class AudioPlayer;
}

namespace Vaultry::Widgets {

// Base of the click widgets of the views. The widget is itself the control the UI root delivers
// clicks to; Listen binds that click to the press: the shared press sound, then Click().
//
// Click() is the widget's own reaction to a press (abstract); a whole press as the pointer makes
// it is Press(), or Platform::Clickable::Click(), which runs the bound handler.
class Button : public Platform::Clickable {
public:
    // The single record bound at start: the sound played on every press, if any.
    struct Settings {
        std::shared_ptr<Platform::SoundClip> SoundOnPressed;
    };

    // Keeps action as the callback and binds the click to the press (replacing any other handler).
    void Listen(std::function<void()> action);
    // Unbinds the click; the callback is kept.
    void Unlisten();
    bool Listening() const { return HasOnClick(); }

    // The press: the press sound when both the player and the clip are there, then Click().
    void Press();
    virtual void Click() = 0;
    // Invokes the callback, if there is one.
    virtual void OnComplete();

    // Takes the settings record and the sound player when they are bound; both may be absent.
    void Inject(Platform::Container& container) override;
    void SetAudioSource(Platform::Handle<Common::AudioPlayer> player) { _audioSource = std::move(player); }

    // "Widgets.Button" (abstract): operation "Unlisten". Derived types take it with Base<Button>.
    static void RegisterType(Platform::ComponentRegistry& registry);

    std::shared_ptr<Settings> Parametres;

protected:
    std::function<void()> _callback;
    Platform::Handle<Common::AudioPlayer> _audioSource;
};

} // namespace Vaultry::Widgets
