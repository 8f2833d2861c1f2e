#pragma once
#include <memory>
#include <string>
#include "platform/core/Event.h"
#include "platform/audio/AudioSource.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Component.h"

namespace Common {

// Plays the game's short sounds on the audio source of its object. The sound switch is a volume
// in the preference store, 1 (on) when absent.
class AudioPlayer : public Platform::Component {
public:
    static constexpr const char* VolumeKey = "SoundVolume";

    struct Settings {
        std::string Mixer; // an audio mixer reference; nothing reads it
    };

    // The stored volume (1 when absent).
    float Volume() const;
    // Stores the volume and applies it to the source.
    void SetVolume(float volume);
    // Plays clip once, overlapping what already sounds, unless sound is off.
    void Play(const std::shared_ptr<Platform::SoundClip>& clip);
    // Switches sound off when on, else on; returns whether it is now on.
    bool Toggle();
    bool IsPlaying() const;
    // Fired with the clip's name each time Play sounds a clip (not while sound is off).
    Platform::Event<const std::string&>& Played() { return _played; }

    // The store; the container provides it at injection.
    void SetPrefs(std::shared_ptr<Platform::IPrefs> prefs) { _prefs = std::move(prefs); }
    void Inject(Platform::Container& container) override;
    void Awake() override;

private:
    Platform::IPrefs& Prefs() const;

    std::shared_ptr<Platform::IPrefs> _prefs;
    Platform::Handle<Platform::AudioSource> _source;
    float _volume = 1;
    Platform::Event<const std::string&> _played;
};

// Makes sure the object has an audio source (the players require one); a new source is injected
// so that it finds the audio device.
Platform::Handle<Platform::AudioSource> RequireAudioSource(Platform::GameObject& object, Platform::Container* container);

} // namespace Common
