#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerApi.h"

namespace Platform {

SoundClip::SoundClip(std::string path, Mix_Chunk* chunk, float length)
    : AudioClip(std::move(path), length), _chunk(chunk) {}
// Freeing halts any channel still playing it; safe after the device closed.
SoundClip::~SoundClip() {
    if (_chunk) Mixer()->FreeChunk(_chunk); // a chunk exists only once the mixer is loaded
}

MusicClip::MusicClip(std::string path, Mix_Music* music, float length)
    : AudioClip(std::move(path), length), _music(music) {}
MusicClip::~MusicClip() {
    if (_music) Mixer()->FreeMusic(_music);
}

} // namespace Platform
