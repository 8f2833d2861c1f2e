/*
 * Plays one-shot sounds on an audio source that it finds or adds on its own object, and keeps the
 * sound switch as a stored volume with a cached copy. Inject has to run before Awake, because
 * Awake reads the volume through the store that Inject resolves.
 */
#include "shell/audio/AudioPlayer.h"
#include <stdexcept>
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"

namespace Common {

Platform::Handle<Platform::AudioSource> RequireAudioSource(Platform::GameObject& object, Platform::Container* container) {
    // An existing source is reused, so Awake finds the one that Inject added and injected.
    if (auto source = object.GetComponent<Platform::AudioSource>()) return source;
    auto source = object.AddComponent<Platform::AudioSource>();
    if (container) source->Inject(*container);
    return source;
}

void AudioPlayer::Inject(Platform::Container& container) {
    _prefs = container.Resolve<Platform::IPrefs>();
    RequireAudioSource(gameObject(), &container);
}

void AudioPlayer::Awake() {
    _source = RequireAudioSource(gameObject(), nullptr);
    _volume = Volume();
}

Platform::IPrefs& AudioPlayer::Prefs() const {
    if (!_prefs) throw std::logic_error("AudioPlayer has no preference store");
    return *_prefs;
}

float AudioPlayer::Volume() const { return Prefs().GetFloat(VolumeKey, 1.0f); }

void AudioPlayer::SetVolume(float volume) {
    Prefs().SetFloat(VolumeKey, volume);
    Prefs().Flush();
    _volume = volume;
    if (auto s = _source.Lock()) s->SetVolume(volume);
}

void AudioPlayer::Play(const std::shared_ptr<Platform::SoundClip>& clip) {
    // Tests the cached volume, which Awake and SetVolume keep, so playing a sound does not read
    // the store.
    if (_volume <= 0 || !clip) return;
    if (auto s = _source.Lock()) {
        s->PlayOneShot(clip);
        _played.Fire(clip->Name());
    }
}

bool AudioPlayer::Toggle() {
    // A positive volume counts as on, and its level is not remembered: 0.4 goes to 0, then to 1.
    SetVolume(Volume() > 0 ? 0.0f : 1.0f);
    return _volume > 0;
}

bool AudioPlayer::IsPlaying() const {
    auto s = _source.Lock();
    return s && s->IsPlaying();
}

} // namespace Common
