/*
 * Fills the table of SDL_mixer function pointers from a library loaded at run time. The binding
 * step and the start step are handed to OpenedOnce, whose result is returned to the caller along
 * with any error text.
 */
#include "platform/audio/MixerApi.h"
#include "platform/core/SharedLibrary.h"

namespace Platform {

const MixerApi* Mixer(std::string* error) {
    auto bind = [](SharedLibrary& lib, MixerApi& api) {
        // The chain stops at the first symbol that fails to bind, leaving later pointers null, so
        // the table is usable only when the whole expression is true. A new MixerApi member needs
        // its own entry here.
        return lib.Bind(api.Init, "Mix_Init") && lib.Bind(api.OpenAudio, "Mix_OpenAudio") &&
               lib.Bind(api.AllocateChannels, "Mix_AllocateChannels") && lib.Bind(api.QuerySpec, "Mix_QuerySpec") &&
               lib.Bind(api.CloseAudio, "Mix_CloseAudio") && lib.Bind(api.LoadWAV, "Mix_LoadWAV") &&
               lib.Bind(api.FreeChunk, "Mix_FreeChunk") && lib.Bind(api.PlayChannel, "Mix_PlayChannel") &&
               lib.Bind(api.Playing, "Mix_Playing") && lib.Bind(api.Volume, "Mix_Volume") &&
               lib.Bind(api.HaltChannel, "Mix_HaltChannel") && lib.Bind(api.LoadMUS, "Mix_LoadMUS") &&
               lib.Bind(api.FreeMusic, "Mix_FreeMusic") && lib.Bind(api.MusicDuration, "Mix_MusicDuration") &&
               lib.Bind(api.PlayMusic, "Mix_PlayMusic") && lib.Bind(api.PlayingMusic, "Mix_PlayingMusic") &&
               lib.Bind(api.VolumeMusic, "Mix_VolumeMusic") && lib.Bind(api.HaltMusic, "Mix_HaltMusic");
    };
    // Mix_Init, which needs the device's settings, is the audio layer's.
    auto start = [](MixerApi&) { return std::string(); };
    return OpenedOnce<MixerApi>("SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, bind, start, error);
}

} // namespace Platform
