#pragma once
#include <memory>
#include <vector>
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Component.h"

namespace Common {

// Background music: a random sequence of themes, the next one started whenever the last ends.
// The music switch is a volume in the preference store, 1 (on) when absent. A change of theme
// fades: a theme that is about to end fades out over its last FadeOutSeconds, and the one that
// follows it fades in over FadeInSeconds (a theme started by a switch starts at full volume).
class MusicPlayer : public Platform::Component {
public:
    static constexpr const char* VolumeKey = "MusicVolume";
    static constexpr float FadeOutSeconds = 2.0f;
    static constexpr float FadeInSeconds = 1.5f;

    struct Settings {
        std::vector<std::shared_ptr<Platform::MusicClip>> Themes;
    };

    // The stored volume (1 when absent).
    float Volume() const;
    // Stores and applies the volume; below 0.1 stops the music if it plays, otherwise plays.
    void SetVolume(float volume);
    // Starts the next theme, if the stored volume is above 0.
    void Play();
    void Stop();
    // Switches music off (stopping it) when on, else on (starting a theme); returns whether it is on.
    bool Toggle();
    // The next theme: random, and by name different from the one on the source when there are
    // at least two themes. None without themes.
    std::shared_ptr<Platform::MusicClip> Get();
    bool Playing() const { return _playing; }
    // The share of the volume the fades leave at this moment (1 between fades).
    float FadeLevel() const { return _fadeLevel; }

    // Collaborators; the container provides them at injection (settings and random are optional).
    void SetPrefs(std::shared_ptr<Platform::IPrefs> prefs) { _prefs = std::move(prefs); }
    void SetSettings(Settings settings) { _settings = std::move(settings); }
    void SetRandom(std::shared_ptr<Platform::Random> random) { _random = std::move(random); }
    void Inject(Platform::Container& container) override;
    void Awake() override;
    void Update() override;

private:
    Platform::IPrefs& Prefs() const;
    Platform::Random& Rng();

    Settings _settings;
    bool _playing = false;
    std::shared_ptr<Platform::IPrefs> _prefs;
    std::shared_ptr<Platform::Random> _random;
    Platform::Handle<Platform::AudioSource> _source;
    float _volume = 1;
    double _elapsed = 0;     // seconds the theme on the source has played
    bool _fadingIn = false;  // the theme followed another one
    float _fadeLevel = 1;
};

} // namespace Common
