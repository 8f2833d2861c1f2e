#pragma once
#include <SDL_mixer.h>
#include <string>

namespace Platform {

// The SDL_mixer functions the audio layer calls, from the library opened at run time (on the
// worker that opens the device), so that start-up does not load SDL_mixer and the codecs behind it.
struct MixerApi {
    decltype(&Mix_Init) Init = nullptr;
    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_LoadWAV) LoadWAV = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_PlayChannel) PlayChannel = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_MusicDuration) MusicDuration = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_PlayingMusic) PlayingMusic = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
};

// SDL_mixer, opened once, whichever thread asks first; null when it cannot be, with the reason in
// *error.
const MixerApi* Mixer(std::string* error = nullptr);

} // namespace Platform
