#include "platform/audio/Audio.h"
#include <SDL.h>
#include <algorithm>
#include <future>
#include <stdexcept>
#include "platform/assets/Assets.h"
#include "platform/audio/MixerApi.h"
#include "platform/log/Log.h"

namespace Platform {
namespace {

int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

} // namespace

// What opening the device found: on a worker, so that loading the mixer and starting the sound
// server's connection overlap the first frames.
struct Audio::Opening {
    const MixerApi* mix = nullptr;
    bool subsystem = false;
    bool open = false;
    int channels = 0;
    std::string warning;
};

namespace {
Audio::Opening OpenDevice(const AudioSettings& settings) {
    Audio::Opening o;
    std::string why;
    o.mix = Mixer(&why);
    if (!o.mix) {
        o.warning = "Audio unavailable, the game runs silent: " + why;
        return o;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        o.warning = std::string("Audio unavailable, the game runs silent: ") + SDL_GetError();
        return o;
    }
    o.subsystem = true;
    o.mix->Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
    if (o.mix->OpenAudio(settings.frequency, MIX_DEFAULT_FORMAT, 2, settings.chunkSize) != 0) {
        o.warning = std::string("Audio unavailable, the game runs silent: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        o.subsystem = false;
        return o;
    }
    o.channels = o.mix->AllocateChannels(std::max(1, settings.mixChannels));
    o.open = true;
    return o;
}
} // namespace

struct Audio::PendingOpen {
    std::future<Opening> result;
};

Audio::Audio(const AudioSettings& settings) : _settings(settings) {}

void Audio::OpenInBackground() {
    if (!_settings.enabled || _pending || _settled) return;
    _pending = std::make_unique<PendingOpen>(PendingOpen{std::async(std::launch::async, [settings = _settings] {
        Opening o = OpenDevice(settings);
        SDL_TLSCleanup(); // the per-thread state SDL kept for this worker (its error text)
        return o;
    })});
}

void Audio::Settle() const {
    if (_settled) return;
    _settled = true;
    if (!_settings.enabled) return;
    Opening o = _pending ? _pending->result.get() : OpenDevice(_settings);
    _pending.reset();
    if (!o.warning.empty()) Log::Warning(o.warning);
    _mix = o.mix;
    _subsystem = o.subsystem;
    _open = o.open;
    _channelSerial.assign(static_cast<size_t>(std::max(0, o.channels)), 0);
}

Audio::~Audio() {
    if (_pending) Settle(); // a device never asked for is never opened
    if (_open) {
        _mix->HaltChannel(-1);
        _mix->HaltMusic();
        _mix->CloseAudio();
    }
    // Mix_Quit is left out on purpose: clips may outlive the device and still need the decoders.
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::IsOpen() const {
    Settle();
    return _open;
}

std::string Audio::DriverName() const {
    if (!IsOpen()) return {};
    const char* d = SDL_GetCurrentAudioDriver();
    return d ? d : "";
}

std::shared_ptr<SoundClip> Audio::LoadSound(const Assets& assets, const std::string& path) {
    auto file = assets.ResolveFile("Sound", "sounds", path, {".wav", ".ogg"});
    if (!IsOpen()) return std::make_shared<SoundClip>(path, nullptr, 0.0f);
    Mix_Chunk* chunk = _mix->LoadWAV(file.string().c_str());
    if (!chunk) throw std::runtime_error("Cannot decode sound '" + file.string() + "': " + Mix_GetError());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    float length = 0;
    if (_mix->QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        length = static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * std::max(1, bytes));
    }
    return std::make_shared<SoundClip>(path, chunk, length);
}

std::shared_ptr<MusicClip> Audio::LoadMusic(const Assets& assets, const std::string& path) {
    auto file = assets.ResolveFile("Music", "music", path, {".ogg", ".mp3", ".wav", ".flac", ".opus"});
    if (!IsOpen()) return std::make_shared<MusicClip>(path, nullptr, 0.0f);
    Mix_Music* music = _mix->LoadMUS(file.string().c_str());
    if (!music) throw std::runtime_error("Cannot decode music '" + file.string() + "': " + Mix_GetError());
    double length = _mix->MusicDuration(music);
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
    if (!IsOpen() || !clip.Chunk()) return {};
    int ch = _mix->PlayChannel(-1, clip.Chunk(), loops);
    if (ch < 0 || ch >= static_cast<int>(_channelSerial.size())) return {};
    _mix->Volume(ch, MixVolume(volume));
    std::uint64_t serial = ++_nextSerial;
    _channelSerial[static_cast<size_t>(ch)] = serial;
    return {ch, serial};
}

bool Audio::IsPlaying(Voice v) const {
    if (!IsOpen() || !v || v.channel >= static_cast<int>(_channelSerial.size())) return false;
    return _channelSerial[static_cast<size_t>(v.channel)] == v.serial && _mix->Playing(v.channel);
}

void Audio::SetVolume(Voice v, float volume) {
    if (IsPlaying(v)) _mix->Volume(v.channel, MixVolume(volume));
}

void Audio::Stop(Voice v) {
    if (IsPlaying(v)) _mix->HaltChannel(v.channel);
}

void Audio::StopAll() {
    if (!IsOpen()) return;
    _mix->HaltChannel(-1);
    _mix->HaltMusic();
    _musicOwner = 0;
}

std::uint64_t Audio::StartMusic(const MusicClip& clip, float volume, bool loop) {
    if (!IsOpen() || !clip.Music()) return 0;
    _mix->VolumeMusic(MixVolume(volume));
    if (_mix->PlayMusic(clip.Music(), loop ? -1 : 0) != 0) {
        Log::Warning("Cannot play music '" + clip.Path() + "': " + Mix_GetError());
        return 0;
    }
    _musicOwner = ++_nextSerial;
    return _musicOwner;
}

bool Audio::MusicPlaying(std::uint64_t ticket) const {
    return IsOpen() && ticket != 0 && ticket == _musicOwner && _mix->PlayingMusic();
}

void Audio::SetMusicVolume(std::uint64_t ticket, float volume) {
    if (IsOpen() && ticket != 0 && ticket == _musicOwner) _mix->VolumeMusic(MixVolume(volume));
}

void Audio::StopMusic(std::uint64_t ticket) {
    if (!IsOpen() || ticket == 0 || ticket != _musicOwner) return;
    _mix->HaltMusic();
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
