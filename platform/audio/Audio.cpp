/*
 * Opens the audio device, on a worker if asked to, and plays sounds and a single music stream
 * through it. Settle takes over the result of the opening once; most calls reach it through
 * IsOpen, which answers false while the worker is still busy. Clips loaded and music started in
 * that time are noted in Deferred and dealt with by FillDeferred. Sounds are identified by channel
 * and serial, music by a ticket, both numbered from _nextSerial, so an outdated handle cannot
 * affect what plays now.
 */
#include "platform/audio/Audio.h"
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include "platform/assets/Assets.h"
#include "platform/audio/MixerApi.h"
#include "platform/log/Log.h"

namespace Platform {
namespace {

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6 and so 90, where
// cutting off would give 89.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

} // namespace

// What opening the device found: on a worker, so that loading the mixer and starting the sound
// server's connection overlap the first frames.
struct Audio::Opening {
    const MixerApi* mix = nullptr;
    // True when SDL_QuitSubSystem is still owed; the destructor pays it.
    bool subsystem = false;
    bool open = false;
    int channels = 0;
    // Empty on success. Settle logs it, on the thread that takes the result over.
    std::string warning;
};

namespace {
// Stops at the first step that fails and returns what was reached, with a warning. It works only
// on its arguments and its result, so it can run on the worker or directly inside Settle.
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
        // Already quit here, so the destructor must not quit it a second time.
        o.subsystem = false;
        return o;
    }
    // The mixer's answer, which may differ from the number asked for, later sets the size of
    // _channelSerial.
    o.channels = o.mix->AllocateChannels(std::max(1, settings.mixChannels));
    o.open = true;
    return o;
}
} // namespace

struct Audio::PendingOpen {
    std::future<Opening> result;
};

// What was asked while the device was still opening, done once it is open: clips to decode into
// place, and the music to start for the ticket that asked (if it still owns the stream).
struct Audio::Deferred {
    struct Clip {
        // Weak, so a clip dropped before the device opens is skipped rather than decoded for
        // nobody.
        std::weak_ptr<AudioClip> clip;
        std::string file;
    };
    std::vector<Clip> clips;
    std::weak_ptr<const AudioClip> music;
    // 0 means that no music is waiting, even if the fields around it are still filled in.
    std::uint64_t musicTicket = 0;
    float musicVolume = 1;
    bool musicLoop = false;
};

Audio::Audio(const AudioSettings& settings) : _settings(settings) {}

void Audio::OpenInBackground() {
    if (!_settings.enabled || _pending || _settled) return;
    // The worker gets its own copy of the settings and hands back its result through the future,
    // so it shares no members with this object.
    _pending = std::make_unique<PendingOpen>(PendingOpen{std::async(std::launch::async, [settings = _settings] {
        Opening o = OpenDevice(settings);
        SDL_TLSCleanup(); // the per-thread state SDL kept for this worker (its error text)
        return o;
    })});
}

// Const because queries such as IsOpen lead here. With an opening under way, get() blocks until
// the worker is done; without one, the device is opened on the calling thread.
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
    // Must come after _mix and _open are set, since decoding and starting music use them.
    FillDeferred();
}

void Audio::FillDeferred() const {
    // Taken out first, so the requests are gone afterwards even if the device did not open, and
    // MusicWaiting no longer finds any.
    auto deferred = std::move(_deferred);
    if (!deferred) return;
    // StopMusic and StopAll set the waiting ticket to 0, and then the music is not started.
    const bool owned = deferred->musicTicket != 0 && deferred->musicTicket == _musicOwner;
    if (owned) _musicOwner = 0; // unless it starts below
    if (!_open) return;
    for (auto& c : deferred->clips) {
        auto clip = c.clip.lock();
        if (!clip) continue;
        // Caught for each clip, so one file that cannot be decoded does not keep the others
        // silent.
        try {
            if (clip->GetKind() == AudioClip::Kind::Sound) {
                auto [chunk, length] = DecodeSound(c.file);
                // Filled in place: whoever got this clip from LoadSound earlier holds the same
                // object and can now play it.
                static_cast<SoundClip&>(*clip).Fill(chunk, length);
            } else {
                auto [music, length] = DecodeMusic(c.file);
                static_cast<MusicClip&>(*clip).Fill(music, length);
            }
        } catch (const std::exception& e) {
            Log::Error(e.what()); // the clip stays silent, as one that failed to load would be
        }
    }
    // Comes after the clips are filled, because the music may be one of them and PlayMusicNow
    // refuses a clip without decoded music.
    if (auto music = deferred->music.lock(); music && owned)
        if (PlayMusicNow(static_cast<const MusicClip&>(*music), deferred->musicVolume, deferred->musicLoop))
            _musicOwner = deferred->musicTicket;
}

Audio::Deferred& Audio::Defer() const {
    if (!_deferred) _deferred = std::make_unique<Deferred>();
    return *_deferred;
}

bool Audio::OpeningDone() const {
    // A wait of zero seconds only asks for the state and does not block.
    return _pending && _pending->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Meant to be called repeatedly: it takes the device over once the worker is done, without waiting
// for it. The deferred clips are then decoded within this call.
void Audio::Poll() {
    if (!_settled && OpeningDone()) Settle();
}

Audio::~Audio() {
    _deferred.reset(); // nothing is decoded or started for a device going away
    // The worker may have opened the device already; only by taking its result over can the code
    // below close it.
    if (_pending) Settle(); // a device never asked for is never opened
    if (_open) {
        _mix->HaltChannel(-1);
        _mix->HaltMusic();
        _mix->CloseAudio();
    }
    // Mix_Quit is left out on purpose: clips may outlive the device and still need the decoders.
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Not a mere query: with no opening under way, the first call opens the device on the spot and
// waits for it. Only while a worker is still busy does it answer false without settling.
bool Audio::IsOpen() const {
    if (StillOpening() && !OpeningDone()) return false;
    Settle();
    return _open;
}

std::string Audio::DriverName() const {
    if (!IsOpen()) return {};
    const char* d = SDL_GetCurrentAudioDriver();
    // SDL returns null when no driver is in use, and a std::string must not be built from null.
    return d ? d : "";
}

// Needs _mix, so callers make sure the device is open first. Throws when the file cannot be
// decoded.
std::pair<Mix_Chunk*, float> Audio::DecodeSound(const std::string& file) const {
    Mix_Chunk* chunk = _mix->LoadWAV(file.c_str());
    if (!chunk) throw std::runtime_error("Cannot decode sound '" + file + "': " + Mix_GetError());
    int freq = 0, channels = 0;
    Uint16 format = 0;
    float length = 0;
    if (_mix->QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        // The mixer converts samples to the device's format on loading, so the device's figures
        // apply: 176,400 bytes at 44,100 Hz, 2 channels and 2 bytes a sample last 1 second.
        length = static_cast<float>(chunk->alen) / static_cast<float>(freq * channels * std::max(1, bytes));
    }
    return {chunk, length};
}

std::pair<Mix_Music*, float> Audio::DecodeMusic(const std::string& file) const {
    Mix_Music* music = _mix->LoadMUS(file.c_str());
    if (!music) throw std::runtime_error("Cannot decode music '" + file + "': " + Mix_GetError());
    double length = _mix->MusicDuration(music);
    // A duration that is not above zero, as the mixer reports when it cannot tell, becomes 0.
    return {music, length > 0 ? static_cast<float>(length) : 0.0f};
}

// A clip without samples (no device); one loaded while the device is still opening gets them then.
template <class Clip>
std::shared_ptr<Clip> Audio::Unfilled(const std::string& path, const std::string& file) const {
    auto clip = std::make_shared<Clip>(path, nullptr, 0.0f);
    // Noted only while the opening is under way. If the device has turned out closed, nothing
    // would ever fill the clip, and it stays silent.
    if (StillOpening()) Defer().clips.push_back({clip, file});
    return clip;
}

std::shared_ptr<SoundClip> Audio::LoadSound(const Assets& assets, const std::string& path) {
    auto file = assets.ResolveFile("Sound", "sounds", path, {".wav", ".ogg"});
    if (!IsOpen()) return Unfilled<SoundClip>(path, file.string());
    auto [chunk, length] = DecodeSound(file.string());
    return std::make_shared<SoundClip>(path, chunk, length);
}

std::shared_ptr<MusicClip> Audio::LoadMusic(const Assets& assets, const std::string& path) {
    auto file = assets.ResolveFile("Music", "music", path, {".ogg", ".mp3", ".wav", ".flac", ".opus"});
    if (!IsOpen()) return Unfilled<MusicClip>(path, file.string());
    auto [music, length] = DecodeMusic(file.string());
    return std::make_shared<MusicClip>(path, music, length);
}

void Audio::RegisterLoaders(Assets& assets) {
    // Weak, so the loaders stored in the assets do not keep the Audio alive; once it is gone, they
    // make clips without samples.
    std::weak_ptr<Audio> weak = weak_from_this();
    // weak_from_this gives an empty pointer unless a shared_ptr already owns this object, so this
    // cannot be called from the constructor.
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
    // -1 lets the mixer pick a free channel; when none is free it returns a negative number and
    // the sound is dropped. A loops value of 0 plays once, -1 repeats without end.
    int ch = _mix->PlayChannel(-1, clip.Chunk(), loops);
    if (ch < 0 || ch >= static_cast<int>(_channelSerial.size())) return {};
    _mix->Volume(ch, MixVolume(volume));
    std::uint64_t serial = ++_nextSerial;
    // This outdates the channel's earlier voice: if channel 3 had serial 7 and now gets 12, the
    // voice {3, 7} no longer matches.
    _channelSerial[static_cast<size_t>(ch)] = serial;
    return {ch, serial};
}

bool Audio::IsPlaying(Voice v) const {
    if (!IsOpen() || !v || v.channel >= static_cast<int>(_channelSerial.size())) return false;
    // Both tests are needed: the serial tells whether the channel still belongs to this voice, and
    // the mixer whether its sound has ended.
    return _channelSerial[static_cast<size_t>(v.channel)] == v.serial && _mix->Playing(v.channel);
}

void Audio::SetVolume(Voice v, float volume) {
    // Going through IsPlaying keeps an old voice from changing a newer sound on the same channel.
    if (IsPlaying(v)) _mix->Volume(v.channel, MixVolume(volume));
}

void Audio::Stop(Voice v) {
    if (IsPlaying(v)) _mix->HaltChannel(v.channel);
}

void Audio::StopAll() {
    if (!IsOpen()) {
        // Withdraws only the waiting music; the clips noted for decoding stay and still get their
        // samples.
        if (_deferred) _deferred->musicTicket = 0;
        _musicOwner = 0;
        return;
    }
    _mix->HaltChannel(-1);
    _mix->HaltMusic();
    _musicOwner = 0;
}

bool Audio::PlayMusicNow(const MusicClip& clip, float volume, bool loop) const {
    if (!clip.Music()) return false;
    // Set before starting, so the music does not begin at the volume of the one before.
    _mix->VolumeMusic(MixVolume(volume));
    if (_mix->PlayMusic(clip.Music(), loop ? -1 : 0) != 0) {
        Log::Warning("Cannot play music '" + clip.Path() + "': " + Mix_GetError());
        return false;
    }
    return true;
}

// Returns the ticket that the other music calls need, or 0 if nothing was started or noted. The
// newest ticket owns the one stream, so earlier ones lose their hold.
std::uint64_t Audio::StartMusic(const MusicClip& clip, float volume, bool loop) {
    if (!IsOpen()) {
        // Still opening: it starts once the device is open (a clip not held by a shared pointer
        // cannot be kept until then, and stays silent).
        auto held = clip.weak_from_this();
        if (!StillOpening() || held.expired()) return 0;
        // There is one place for waiting music: if ticket 5 waits and another request gets 6, only
        // the second will start, and MusicPlaying(5) becomes false.
        Deferred& d = Defer();
        d.music = held;
        d.musicVolume = volume;
        d.musicLoop = loop;
        d.musicTicket = _musicOwner = ++_nextSerial;
        return _musicOwner;
    }
    if (!PlayMusicNow(clip, volume, loop)) return 0;
    _musicOwner = ++_nextSerial;
    return _musicOwner;
}

// The music asked for while the device is still opening, for this ticket.
bool Audio::MusicWaiting(std::uint64_t ticket) const {
    return ticket != 0 && ticket == _musicOwner && _deferred && _deferred->musicTicket == ticket;
}

bool Audio::MusicPlaying(std::uint64_t ticket) const {
    // Music waiting for the device counts as playing, so a caller that checks does not start it
    // again.
    if (!IsOpen()) return MusicWaiting(ticket);
    return ticket != 0 && ticket == _musicOwner && _mix->PlayingMusic();
}

void Audio::SetMusicVolume(std::uint64_t ticket, float volume) {
    if (!IsOpen()) {
        // Kept with the request and applied when FillDeferred starts the music.
        if (MusicWaiting(ticket)) _deferred->musicVolume = volume;
        return;
    }
    if (ticket != 0 && ticket == _musicOwner) _mix->VolumeMusic(MixVolume(volume));
}

void Audio::StopMusic(std::uint64_t ticket) {
    if (!IsOpen()) {
        if (MusicWaiting(ticket)) {
            _deferred->musicTicket = 0;
            _musicOwner = 0;
        }
        return;
    }
    // An outdated ticket must not stop music that someone else has started since.
    if (ticket == 0 || ticket != _musicOwner) return;
    _mix->HaltMusic();
    _musicOwner = 0;
}

// ---- MusicSource ----

void MusicSource::Play() {
    auto audio = _audio.lock();
    if (!audio || !_clip) return;
    // Replaces the ticket of any earlier Play, and is 0 if the start failed, which the other calls
    // treat as not playing.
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
    // Kept even when nothing is playing, so the next Play starts at this volume.
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (auto audio = _audio.lock()) audio->SetMusicVolume(_ticket, _volume);
}

} // namespace Platform
