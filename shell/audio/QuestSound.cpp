/*
 * Fetches the shared player and the clip at injection, then hands the clip to that player on
 * request.
 */
#include "shell/audio/QuestSound.h"
#include "platform/assets/Assets.h"
#include "platform/di/Container.h"

namespace Common {

void QuestSound::Inject(Platform::Container& container) {
    _source = container.Resolve<AudioPlayer>();
    // A clip that is already set wins over the path; if none gets loaded, AudioPlayer::Play
    // ignores the null.
    if (!_clip && !_clipPath.empty())
        if (auto assets = container.TryResolve<Platform::Assets>()) _clip = assets->Load<Platform::SoundClip>(_clipPath);
}

void QuestSound::PlaySound() {
    if (auto s = _source.Lock()) s->Play(_clip);
}

bool QuestSound::IsPlaying() const {
    auto s = _source.Lock();
    return s && s->IsPlaying();
}

} // namespace Common
