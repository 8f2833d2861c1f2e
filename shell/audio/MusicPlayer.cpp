/*
 * Plays themes one after another on the object's audio source, with Update as the driver: it
 * notices that a theme has ended, starts the next and works out the fade level for each frame.
 * Inject must precede Awake, which reads the stored volume. _playing records that music is wanted,
 * while the source tells whether it sounds; the difference between the two is what starts the next
 * theme.
 */
#include "shell/audio/MusicPlayer.h"
#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include "platform/di/Container.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Clock.h"
#include "shell/audio/AudioPlayer.h"

namespace Common {

namespace {
std::string NameOf(const std::shared_ptr<Platform::MusicClip>& clip) { return clip ? clip->Name() : std::string(); }
} // namespace

void MusicPlayer::Inject(Platform::Container& container) {
    _prefs = container.Resolve<Platform::IPrefs>();
    if (auto s = container.TryResolve<Settings>()) _settings = *s;
    if (auto r = container.TryResolve<Platform::Random>()) _random = r;
    RequireAudioSource(gameObject(), &container);
}

void MusicPlayer::Awake() {
    _source = RequireAudioSource(gameObject(), nullptr);
    _volume = Volume();
    _source->SetVolume(_volume);
}

void MusicPlayer::Update() {
    if (!_playing) return;
    auto s = _source.Lock();
    if (!s) return;
    if (!s->IsPlaying()) {
        // The theme ended (faded out): the next one fades in.
        Play();
        // Without a theme to play the source may still be silent here; then no fade begins and the
        // next Update tries again.
        if (s->IsPlaying()) {
            // These follow Play because Play resets the fade to full volume. Level 0 matches the
            // muted source, so the next rise in level is applied.
            _fadingIn = true;
            _fadeLevel = 0;
            s->SetVolume(0);
        }
        return;
    }
    // Unscaled: the music goes on while an advertisement holds the game's time.
    _elapsed += Time().UnscaledDeltaTime();
    float level = 1;
    // Rises evenly with time: 0.75 s into the 1.5 s fade gives 0.5.
    if (_fadingIn) level = std::min(1.0f, static_cast<float>(_elapsed / FadeInSeconds));
    if (_fadingIn && level >= 1) _fadingIn = false;
    const float length = s->Clip() ? s->Clip()->Length() : 0.0f;
    // Themes of 4 s or less get no fade-out. For a 60 s theme at 59 s, 1 s is left and the level
    // is 0.5.
    if (length > 2 * FadeOutSeconds) {
        const float left = length - static_cast<float>(_elapsed);
        if (left < FadeOutSeconds) level = std::min(level, std::max(0.0f, left / FadeOutSeconds));
    }
    // Only a fade touches the source: between fades its volume stays as the switch set it.
    if (level != _fadeLevel) {
        _fadeLevel = level;
        s->SetVolume(_volume * level);
    }
}

Platform::IPrefs& MusicPlayer::Prefs() const {
    if (!_prefs) throw std::logic_error("MusicPlayer has no preference store");
    return *_prefs;
}

Platform::Random& MusicPlayer::Rng() {
    if (!_random) _random = std::make_shared<Platform::Random>();
    return *_random;
}

float MusicPlayer::Volume() const { return Prefs().GetFloat(VolumeKey, 1.0f); }

void MusicPlayer::SetVolume(float volume) {
    Prefs().SetFloat(VolumeKey, volume);
    Prefs().Flush();
    _volume = volume;
    if (auto s = _source.Lock()) s->SetVolume(volume);
    std::ostringstream line;
    line << "Volume " << volume;
    Platform::DebugLog::Write(line.str());
    // At volume 0 with nothing playing, control reaches Play, which returns at once because the
    // stored volume is 0.
    if (std::fabs(volume) < 0.1f && _playing)
        Stop();
    else
        Play();
}

void MusicPlayer::Play() {
    if (Volume() <= 0) return;
    _playing = true;
    auto s = _source.Lock();
    if (!s) return;
    // Get compares names with the clip still on the source, so it has to run before SetClip
    // replaces that clip.
    s->SetClip(Get());
    _elapsed = 0;
    _fadingIn = false;
    _fadeLevel = 1;
    s->SetVolume(_volume);
    s->Play();
}

void MusicPlayer::Stop() {
    // With the flag cleared, Update does not take the silent source for an ended theme.
    _playing = false;
    if (auto s = _source.Lock()) s->Stop();
}

bool MusicPlayer::Toggle() {
    SetVolume(Volume() > 0 ? 0.0f : 1.0f);
    return _volume > 0;
}

std::shared_ptr<Platform::MusicClip> MusicPlayer::Get() {
    const auto& themes = _settings.Themes;
    if (themes.empty()) return nullptr;
    std::string current;
    if (auto s = _source.Lock())
        if (auto clip = s->Clip()) current = clip->Name();
    int n = static_cast<int>(themes.size());
    // The result is used as an index, so Range must leave out its upper bound n.
    auto theme = themes[Rng().Range(0, n)];
    if (n < 2) return theme;
    // With themes A, A, B and A current, drawing repeats until B; with A, A the first draw is
    // kept.
    bool anotherExists = false; // redrawing must end even if every theme bears the current name
    for (const auto& t : themes)
        if (NameOf(t) != current) anotherExists = true;
    while (anotherExists && NameOf(theme) == current) theme = themes[Rng().Range(0, n)];
    return theme;
}

} // namespace Common
