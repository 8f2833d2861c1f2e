#pragma once
#include <memory>
#include <vector>
#include "platform/audio/Audio.h"
#include "platform/scene/Component.h"

namespace Platform {

// A scene object's speaker. Its clip may be a sound (played on a channel) or music (the one music
// stream). PlayOneShot overlaps sounds without touching the clip. IsPlaying covers the clip and
// the one-shots still sounding. Volume scales everything the source plays, also what is playing.
// The device comes from the container at injection (Audio bound there) or SetAudio; without one the
// source is silent. Stops its sounds when disabled or destroyed.
class AudioSource : public Component {
public:
    void SetAudio(const std::shared_ptr<Audio>& audio) { _audio = audio; }
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

    void Play();
    void Stop();
    bool IsPlaying() const;
    // volumeScale multiplies the source volume.
    void PlayOneShot(const std::shared_ptr<SoundClip>& clip, float volumeScale = 1.0f);

    void Inject(Container& container) override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shot {
        Voice voice;
        float scale;
    };
    void Prune();

    std::weak_ptr<Audio> _audio;
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    bool _loop = false;
    Voice _voice;                // the clip, when it is a sound
    std::uint64_t _ticket = 0;   // the clip, when it is music
    std::vector<Shot> _shots;
};

} // namespace Platform
