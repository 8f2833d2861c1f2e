#include "platform/audio/Audio.h"
#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <stdexcept>
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"

namespace Platform {
namespace {

int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }


} // namespace

Audio::Audio(const AudioSettings& settings) {
    if (!settings.enabled) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("Audio unavailable, the game runs silent: ") + SDL_GetError());
        return;
    }
    _subsystem = true;
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (Mix_OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, settings.chunkSize) != 0) {
        Log::Warning(std::string("Audio unavailable, the game runs silent: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _subsystem = false;
        return;
    }
    int channels = Mix_AllocateChannels(std::max(1, settings.mixChannels));
    _channelSerial.assign(static_cast<size_t>(std::max(0, channels)), 0);
    _open = true;
}

Audio::~Audio() {
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
    }
    // Mix_Quit is left out on purpose: clips may outlive the device and still need the decoders.
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string Audio::DriverName() const {
    if (!_open) return {};
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

std::shared_ptr<SoundClip> Audio::LoadSound(const Assets& assets, const std::string& path) {
    auto file = assets.ResolveFile("Sound", "sounds", path, {".wav", ".ogg"});
    if (!_open) return std::make_shared<SoundClip>(path, nullptr, 0.0f);
    Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
    if (!chunk) throw std::runtime_error("Cannot decode sound '" + file.string() + "': " + Mix_GetError());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    float length = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        length = static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * std::max(1, bytes));
    }
    return std::make_shared<SoundClip>(path, chunk, length);
}

std::shared_ptr<MusicClip> Audio::LoadMusic(const Assets& assets, const std::string& path) {
    auto file = assets.ResolveFile("Music", "music", path, {".ogg", ".mp3", ".wav", ".flac", ".opus"});
    if (!_open) return std::make_shared<MusicClip>(path, nullptr, 0.0f);
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) throw std::runtime_error("Cannot decode music '" + file.string() + "': " + Mix_GetError());
    double length = Mix_MusicDuration(music);
    return std::make_shared<MusicClip>(path, music, length > 0 ? static_cast<float>(length) : 0.0f);
}

void Audio::RegisterLoaders(Assets& assets) {
    std::weak_ptr<Audio> weak = weak_from_this();
    if (weak.expired()) throw std::logic_error("Audio::RegisterLoaders needs the Audio held by a std::shared_ptr");
    Assets* a = &assets; // the loaders live inside these assets
    assets.RegisterLoader<SoundClip>([weak, a](const std::string& path) -> std::shared_ptr<SoundClip> {
        if (auto audio = weak.lock()) return audio->LoadSound(*a, path);
        a->ResolveFile("Sound", "sounds", path, {".wav", ".ogg"});
        return std::make_shared<SoundClip>(path, nullptr, 0.0f);
    });
    assets.RegisterLoader<MusicClip>([weak, a](const std::string& path) -> std::shared_ptr<MusicClip> {
        if (auto audio = weak.lock()) return audio->LoadMusic(*a, path);
        a->ResolveFile("Music", "music", path, {".ogg", ".mp3", ".wav", ".flac", ".opus"});
        return std::make_shared<MusicClip>(path, nullptr, 0.0f);
    });
}

Voice Audio::Play(const SoundClip& clip, float volume, int loops) {
    if (!_open || !clip.Chunk()) return {};
    int ch = Mix_PlayChannel(-1, clip.Chunk(), loops);
    if (ch < 0 || ch >= static_cast<int>(_channelSerial.size())) return {};
    Mix_Volume(ch, MixVolume(volume));
    std::uint64_t serial = ++_nextSerial;
    _channelSerial[static_cast<size_t>(ch)] = serial;
    return {ch, serial};
}

bool Audio::IsPlaying(Voice v) const {
    if (!_open || !v || v.channel >= static_cast<int>(_channelSerial.size())) return false;
    return _channelSerial[static_cast<size_t>(v.channel)] == v.serial && Mix_Playing(v.channel);
}

void Audio::SetVolume(Voice v, float volume) {
    if (IsPlaying(v)) Mix_Volume(v.channel, MixVolume(volume));
}

void Audio::Stop(Voice v) {
    if (IsPlaying(v)) Mix_HaltChannel(v.channel);
}

void Audio::StopAll() {
    if (!_open) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    _musicOwner = 0;
}

std::uint64_t Audio::StartMusic(const MusicClip& clip, float volume, bool loop) {
    if (!_open || !clip.Music()) return 0;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(clip.Music(), loop ? -1 : 0) != 0) {
        Log::Warning("Cannot play music '" + clip.Path() + "': " + Mix_GetError());
        return 0;
    }
    _musicOwner = ++_nextSerial;
    return _musicOwner;
}

bool Audio::MusicPlaying(std::uint64_t ticket) const {
    return _open && ticket != 0 && ticket == _musicOwner && Mix_PlayingMusic();
}

void Audio::SetMusicVolume(std::uint64_t ticket, float volume) {
    if (_open && ticket != 0 && ticket == _musicOwner) Mix_VolumeMusic(MixVolume(volume));
}

void Audio::StopMusic(std::uint64_t ticket) {
    if (!_open || ticket == 0 || ticket != _musicOwner) return;
    Mix_HaltMusic();
    _musicOwner = 0;
}

// ---- MusicSource ----

void MusicSource::Play() {
    auto audio = _audio.lock();
    if (!audio || !_clip) return;
    _ticket = audio->StartMusic(*_clip, _volume, _loop);
}

void MusicSource::Stop() {
    if (auto audio = _audio.lock()) audio->StopMusic(_ticket);
    _ticket = 0;
}

bool MusicSource::IsPlaying() const {
    auto audio = _audio.lock();
    return audio && audio->MusicPlaying(_ticket);
}

void MusicSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (auto audio = _audio.lock()) audio->SetMusicVolume(_ticket, _volume);
}

} // namespace Platform
