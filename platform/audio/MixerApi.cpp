#include "platform/audio/MixerApi.h"
#include <mutex>
#include "platform/core/SharedLibrary.h"

namespace Platform {

const MixerApi* Mixer(std::string* error) {
    static MixerApi api;
    static std::string problem;
    static bool ok = false;
    static std::once_flag once;
    std::call_once(once, [] {
        static SharedLibrary lib({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"});
        if (!lib.Loaded()) {
            problem = "SDL_mixer could not be loaded: " + lib.Error();
            return;
        }
        ok = lib.Bind(api.Init, "Mix_Init") && lib.Bind(api.OpenAudio, "Mix_OpenAudio") &&
             lib.Bind(api.AllocateChannels, "Mix_AllocateChannels") && lib.Bind(api.QuerySpec, "Mix_QuerySpec") &&
             lib.Bind(api.CloseAudio, "Mix_CloseAudio") && lib.Bind(api.LoadWAV, "Mix_LoadWAV") &&
             lib.Bind(api.FreeChunk, "Mix_FreeChunk") && lib.Bind(api.PlayChannel, "Mix_PlayChannel") &&
             lib.Bind(api.Playing, "Mix_Playing") && lib.Bind(api.Volume, "Mix_Volume") &&
             lib.Bind(api.HaltChannel, "Mix_HaltChannel") && lib.Bind(api.LoadMUS, "Mix_LoadMUS") &&
             lib.Bind(api.FreeMusic, "Mix_FreeMusic") && lib.Bind(api.MusicDuration, "Mix_MusicDuration") &&
             lib.Bind(api.PlayMusic, "Mix_PlayMusic") && lib.Bind(api.PlayingMusic, "Mix_PlayingMusic") &&
             lib.Bind(api.VolumeMusic, "Mix_VolumeMusic") && lib.Bind(api.HaltMusic, "Mix_HaltMusic");
        if (!ok) problem = "SDL_mixer is too old: " + lib.Error();
    });
    if (!ok && error) *error = problem;
    return ok ? &api : nullptr;
}

} // namespace Platform
