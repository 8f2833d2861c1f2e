#pragma once
#include <SDL.h>
#include <cstdint>
#include <filesystem>
#include <string>

namespace Platform {

// Rasterised SVGs kept on disk between runs, so that a start does not rasterise again what the
// last one did: one file per picture (source bytes, pixel size and rasteriser version make the
// name), holding the pixels with a header and a checksum. Anything unreadable, truncated or
// mismatched is treated as absent and written anew; write failures only cost the cache.
// Safe to use from several threads at once (each file is written aside and renamed into place).
class RasterCache {
public:
    // Keeps the folder; when what it holds exceeds maxBytes, empties it first.
    explicit RasterCache(std::filesystem::path dir, std::uintmax_t maxBytes = 512u << 20);

    // The cached picture of these source bytes at w x h pixels, or nullptr.
    SDL_Surface* Find(const std::string& source, int w, int h) const;
    // Stores a picture rasterised from source (its size is the surface's).
    void Store(const std::string& source, SDL_Surface* surface) const;

    const std::filesystem::path& Dir() const { return _dir; }
    std::filesystem::path FileFor(const std::string& source, int w, int h) const;

private:
    std::filesystem::path _dir;
};

} // namespace Platform
