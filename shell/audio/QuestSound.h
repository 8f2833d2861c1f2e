#pragma once
#include <memory>
#include <string>
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"
#include "shell/audio/AudioPlayer.h"

namespace Common {

// A room component that plays one sound through the game's AudioPlayer when a scene event calls it.
class QuestSound : public Platform::Component {
public:
    // Silent when sound is off.
    void PlaySound();
    bool IsPlaying() const;

    // The player (single instance) and the clip, from the container: the clip is loaded by
    // _clipPath through Platform::Assets when it is bound and no clip was set.
    void Inject(Platform::Container& container) override;
    void SetSource(std::shared_ptr<AudioPlayer> source) { _source = source; }

    std::shared_ptr<Platform::SoundClip> _clip;
    std::string _clipPath; // the authored sound, by resource path ("click")

private:
    Platform::Handle<AudioPlayer> _source;
};

} // namespace Common
