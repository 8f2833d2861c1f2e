#pragma once
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace Platform {

// A sound loaded through Audio. Without an open device a clip still exists (its file was found)
// but holds no samples and plays silently; loaded while the device is still opening, it gets its
// samples once the device is open.
class AudioClip : public std::enable_shared_from_this<AudioClip> {
public:
    enum class Kind { Sound, Music };
    virtual ~AudioClip() = default;
    // Resource path, e.g. "click"; the name is its last segment.
    const std::string& Path() const { return _path; }
    std::string Name() const {
        auto slash = _path.rfind('/');
        return slash == std::string::npos ? _path : _path.substr(slash + 1);
    }
    virtual Kind GetKind() const = 0;
    // Seconds; 0 when unknown (silent clips).
    float Length() const { return _length; }

protected:
    AudioClip(std::string path, float length) : _path(std::move(path)), _length(length) {}
    void SetLength(float length) { _length = length; }

private:
    std::string _path;
    float _length;
};

// A short effect decoded into memory (assets/sounds); any number may play at once, one per channel.
class SoundClip final : public AudioClip {
public:
    SoundClip(std::string path, Mix_Chunk* chunk, float length);
    ~SoundClip() override;
    SoundClip(const SoundClip&) = delete;
    SoundClip& operator=(const SoundClip&) = delete;
    Kind GetKind() const override { return Kind::Sound; }
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    friend class Audio;
    void Fill(Mix_Chunk* chunk, float length) {
        _chunk = chunk;
        SetLength(length);
    }
    Mix_Chunk* _chunk;
};

// A long piece streamed from its file (assets/music); one plays at a time.
class MusicClip final : public AudioClip {
public:
    MusicClip(std::string path, _Mix_Music* music, float length);
    ~MusicClip() override;
    MusicClip(const MusicClip&) = delete;
    MusicClip& operator=(const MusicClip&) = delete;
    Kind GetKind() const override { return Kind::Music; }
    _Mix_Music* Music() const { return _music; }

private:
    friend class Audio;
    void Fill(_Mix_Music* music, float length) {
        _music = music;
        SetLength(length);
    }
    _Mix_Music* _music;
};

} // namespace Platform
