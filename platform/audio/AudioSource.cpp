/*
 * Plays one clip plus overlapping one-shots through a weakly held audio device. Play sends a sound
 * to a channel and keeps the voice, or sends music to the shared stream and keeps the ticket;
 * later calls reach the playing audio through those handles. Disabling and destroying both go
 * through Stop, which halts and forgets them all.
 */
#include "platform/audio/AudioSource.h"
#include <algorithm>
#include "platform/di/Container.h"

namespace Platform {

void AudioSource::Inject(Container& container) {
    // A container without a device leaves one given earlier through SetAudio in place.
    if (auto audio = container.TryResolve<Audio>()) _audio = audio;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    auto audio = _audio.lock();
    if (!audio) return;
    audio->SetVolume(_voice, _volume);
    audio->SetMusicVolume(_ticket, _volume);
    // Each shot keeps its own scale so its level can be recomputed: a 0.5 shot plays at 0.25 under
    // volume 0.5, and at 0.5 once the volume is 1.
    for (auto& s : _shots) audio->SetVolume(s.voice, _volume * s.scale);
}

void AudioSource::Play() {
    auto audio = _audio.lock();
    if (!audio || !_clip || !IsActiveAndEnabled()) return;
    audio->Stop(_voice);
    _voice = {};
    if (auto sound = std::dynamic_pointer_cast<SoundClip>(_clip)) {
        // A source switched from music to a sound must release the stream here, or both would
        // play.
        audio->StopMusic(_ticket);
        _ticket = 0;
        _voice = audio->Play(*sound, _volume, _loop ? -1 : 0);
    } else if (auto music = std::dynamic_pointer_cast<MusicClip>(_clip)) {
        _ticket = audio->StartMusic(*music, _volume, _loop);
    }
}

void AudioSource::Stop() {
    auto audio = _audio.lock();
    if (audio) {
        audio->Stop(_voice);
        audio->StopMusic(_ticket);
        for (auto& s : _shots) audio->Stop(s.voice);
    }
    _voice = {};
    _ticket = 0;
    _shots.clear();
}

bool AudioSource::IsPlaying() const {
    auto audio = _audio.lock();
    if (!audio) return false;
    if (audio->IsPlaying(_voice) || audio->MusicPlaying(_ticket)) return true;
    return std::any_of(_shots.begin(), _shots.end(), [&](const Shot& s) { return audio->IsPlaying(s.voice); });
}

void AudioSource::PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale) {
    auto audio = _audio.lock();
    if (!audio || !clip || !IsActiveAndEnabled()) return;
    // Dropping finished shots first keeps the list from growing with every one-shot played.
    Prune();
    volumeScale = std::max(0.0f, volumeScale);
    Voice v = audio->Play(*clip, _volume * volumeScale);
    if (v) _shots.push_back({v, volumeScale});
}

void AudioSource::Prune() {
    auto audio = _audio.lock();
    if (!audio) {
        _shots.clear();
        return;
    }
    _shots.erase(std::remove_if(_shots.begin(), _shots.end(), [&](const Shot& s) { return !audio->IsPlaying(s.voice); }),
                 _shots.end());
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

} // namespace Platform
