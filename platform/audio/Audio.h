#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include "platform/audio/AudioClip.h"

namespace Platform {

class Assets;
struct MixerApi;

struct AudioSettings {
    // false: never touch the audio device (asset checks); everything plays silently.
    bool enabled = true;
    int frequency = 44100;
    int mixChannels = 32; // simultaneous one-shots
    int chunkSize = 1024;
};

// A sound playing on a mixer channel. Channels are reused, so a voice remembers which play it was.
struct Voice {
    int channel = -1;
    std::uint64_t serial = 0;
    explicit operator bool() const { return channel >= 0; }
};

// The audio device over SDL_mixer. Opening never stops the game: when it fails (no device, bad
// driver) the failure is logged once and everything plays silently. With no sound card, set
// SDL_AUDIODRIVER=dummy (headless runs do) - the default driver can take long to give up.
// Initialises SDL's audio subsystem for its lifetime.
class Audio : public std::enable_shared_from_this<Audio> {
public:
    explicit Audio(const AudioSettings& settings = {});
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // The device opens on the first call that needs it (this one, and those below that load or
    // play), or earlier on a worker after OpenInBackground: loading the mixer library and reaching
    // the sound server then overlap other work, and that first call waits for what is left.
    void OpenInBackground();
    // Off (a game that shows its first screen before its sound): calls never wait for the device.
    // It opens only through OpenInBackground, and Poll takes the result once it is in. Until then
    // clips load without samples and get them once the device is open, one-shots played meanwhile
    // are dropped, and music started meanwhile counts as playing and starts then. On by default.
    void SetWaitForDevice(bool wait) { _waitForDevice = wait; }
    // Takes the opening's result if it is in, without waiting (called once a frame).
    void Poll();
    // Open and usable now; while the opening is still under way, waits for it unless waiting is off.
    bool IsOpen() const;
    // SDL's name of the driver in use ("dummy", "pulseaudio", ...); empty when closed.
    std::string DriverName() const;

    // Clips: "click" -> <root>/sounds/click.wav|.ogg, music "theme_1" -> <root>/music/theme_1.ogg|
    // .mp3|.wav|.flac. Throw AssetNotFound when missing, std::runtime_error when undecodable.
    std::shared_ptr<SoundClip> LoadSound(const Assets& assets, const std::string& path);
    std::shared_ptr<MusicClip> LoadMusic(const Assets& assets, const std::string& path);
    // Makes assets.Load<SoundClip>/Load<MusicClip> (cached, unloadable) go through this device.
    // The loaders hold the device weakly.
    void RegisterLoaders(Assets& assets);

    // One-shots. volume in 0..1; loops = -1 forever, 0 once. Returns none when silent or all
    // channels are busy.
    Voice Play(const SoundClip& clip, float volume = 1.0f, int loops = 0);
    bool IsPlaying(Voice voice) const;
    void SetVolume(Voice voice, float volume);
    void Stop(Voice voice);
    void StopAll();

    // The one music stream. Start returns an owner ticket; the other calls act only while that
    // ticket still owns the stream (a later Start by anyone takes it over).
    std::uint64_t StartMusic(const MusicClip& clip, float volume, bool loop);
    bool MusicPlaying(std::uint64_t ticket) const;
    void SetMusicVolume(std::uint64_t ticket, float volume);
    void StopMusic(std::uint64_t ticket);

    struct Opening;

private:
    struct PendingOpen;
    struct Deferred;
    void Settle() const; // takes the opening's result once it is in
    bool OpeningDone() const; // the opening on its worker has a result (taken in or not)
    void FillDeferred() const;
    Deferred& Defer() const;
    template <class Clip>
    std::shared_ptr<Clip> Unfilled(const std::string& path, const std::string& file) const;
    bool MusicWaiting(std::uint64_t ticket) const;
    bool PlayMusicNow(const MusicClip& clip, float volume, bool loop) const;
    std::pair<Mix_Chunk*, float> DecodeSound(const std::string& file) const;
    std::pair<_Mix_Music*, float> DecodeMusic(const std::string& file) const;
    bool StillOpening() const { return !_settled && !_waitForDevice; } // calls made now act once it is in
    AudioSettings _settings;
    bool _waitForDevice = true;
    mutable std::unique_ptr<Deferred> _deferred;
    mutable std::unique_ptr<PendingOpen> _pending;
    mutable bool _settled = false;
    mutable const MixerApi* _mix = nullptr;
    mutable bool _open = false;
    mutable bool _subsystem = false;
    mutable std::vector<std::uint64_t> _channelSerial;
    std::uint64_t _nextSerial = 0;
    mutable std::uint64_t _musicOwner = 0;
};

// One music clip at a time: play, stop, is-playing, volume, loop.
class MusicSource {
public:
    explicit MusicSource(std::shared_ptr<Audio> audio) : _audio(std::move(audio)) {}
    const std::shared_ptr<MusicClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<MusicClip> clip) { _clip = std::move(clip); }
    void Play();
    void Stop();
    bool IsPlaying() const;
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }

private:
    std::weak_ptr<Audio> _audio;
    std::shared_ptr<MusicClip> _clip;
    std::uint64_t _ticket = 0;
    float _volume = 1.0f;
    bool _loop = false;
};

} // namespace Platform
