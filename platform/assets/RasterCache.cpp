/*
 * Turns a source string plus a pixel size into a file name, and reads or writes the 32-bit pixels
 * kept under it. Find and Store both get their path from FileFor, so a lookup hits only when
 * source, size and SDL_image version all match those at storing. A file is one Header followed
 * directly by tightly packed rows, and Find accepts it only if header, length and checksum agree.
 * The constructor prepares the folder; after that the methods share no changing state except a
 * counter that keeps temporary names apart.
 */
#include "platform/assets/RasterCache.h"
#include <SDL_image.h>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace Platform {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[4] = {'V', 'R', 'C', '1'};

// Written and read as raw memory, so field order and sizes are the file format: 4 + 3 * 4 + 8 = 24
// bytes without padding. A changed layout needs a new kMagic, or old files would be misread.
struct Header {
    char magic[4];
    std::uint32_t width, height, format;
    std::uint64_t checksum;
};

std::uint64_t Fnv(const void* data, size_t n, std::uint64_t h = 1469598103934665603ull) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Word-wise, so that checking a few megabytes costs little; a last partial word counts as if
// padded with zeros.
std::uint64_t Checksum(const unsigned char* bytes, size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    size_t i = 0;
    // With n = 20 this loop takes bytes 0-15 as two words and the tail below takes the last 4.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        h = (h ^ w) * 1099511628211ull;
    }
    if (i < n) {
        std::uint64_t w = 0;
        std::memcpy(&w, bytes + i, n - i);
        h = (h ^ w) * 1099511628211ull;
    }
    return h;
}


} // namespace

RasterCache::RasterCache(fs::path dir, std::uintmax_t maxBytes) : _dir(std::move(dir)) {
    // Every filesystem call here reports through ec instead of throwing, so an unusable folder
    // ends the loops and leaves a cache that finds nothing.
    std::error_code ec;
    fs::create_directories(_dir, ec);
    std::uintmax_t total = 0;
    std::vector<fs::path> stale; // pictures a killed run was writing: never renamed into place
    for (auto it = fs::directory_iterator(_dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        if (it->path().filename().string().find(".tmp") != std::string::npos) stale.push_back(it->path());
        else if (it->is_regular_file(ec)) total += it->file_size(ec);
    }
    for (const auto& file : stale) fs::remove(file, ec);
    if (total > maxBytes)
        for (auto it = fs::directory_iterator(_dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
            fs::remove(it->path(), ec);
}

fs::path RasterCache::FileFor(const std::string& source, int w, int h) const {
    const SDL_version* v = IMG_Linked_Version();
    std::uint64_t key = Fnv(source.data(), source.size());
    // The last number changes when what is stored does (2: pictures kept in the textures' format).
    const int meta[6] = {w, h, v->major, v->minor, v->patch, 2};
    // Passing the source's hash as the start value chains both parts: one source at 64x64 and at
    // 128x128 gets two files.
    key = Fnv(meta, sizeof meta, key);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.px", static_cast<unsigned long long>(key));
    return _dir / name;
}

SDL_Surface* RasterCache::Find(const std::string& source, int w, int h) const {
    std::ifstream in(FileFor(source, w, h), std::ios::binary);
    if (!in) return nullptr;
    Header head{};
    if (!in.read(reinterpret_cast<char*>(&head), sizeof head)) return nullptr;
    // The format comes from the file, so it must prove to be 4 bytes per pixel before a surface is
    // created from it.
    if (std::memcmp(head.magic, kMagic, 4) != 0 || head.width != static_cast<std::uint32_t>(w) ||
        head.height != static_cast<std::uint32_t>(h) || SDL_BYTESPERPIXEL(head.format) != 4)
        return nullptr;
    // Read straight into the picture's pixels (32-bit rows have no padding): no second buffer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, head.format);
    if (!s) return nullptr;
    const size_t row = static_cast<size_t>(w) * 4, bytes = row * static_cast<size_t>(h);
    auto* pixels = static_cast<unsigned char*>(s->pixels);
    // The pitch is tested first because the read fills all rows in one go; peek then rejects a
    // file with bytes left over.
    bool ok = static_cast<size_t>(s->pitch) == row &&
              in.read(reinterpret_cast<char*>(pixels), static_cast<std::streamsize>(bytes)) && in.peek() == EOF &&
              Checksum(pixels, bytes) == head.checksum;
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    // The caller owns the surface and must free it.
    return s;
}

void RasterCache::Store(const std::string& source, SDL_Surface* surface) const {
    if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
    const int w = surface->w, h = surface->h;
    const size_t row = static_cast<size_t>(w) * 4, bytes = row * static_cast<size_t>(h);
    // Rows with padding are packed into a copy; 32-bit rows normally have none and are written as
    // they are.
    std::vector<unsigned char> packed;
    const auto* pixels = static_cast<const unsigned char*>(surface->pixels);
    // For example, a width of 10 gives a 40-byte row; with a pitch of 64, the 24 bytes after each
    // row are left out.
    if (static_cast<size_t>(surface->pitch) != row) {
        packed.resize(bytes);
        for (int y = 0; y < h; ++y) std::memcpy(packed.data() + static_cast<size_t>(y) * row, pixels + static_cast<size_t>(y) * surface->pitch, row);
        pixels = packed.data();
    }
    Header head{};
    std::memcpy(head.magic, kMagic, 4);
    head.width = static_cast<std::uint32_t>(w);
    head.height = static_cast<std::uint32_t>(h);
    head.format = surface->format->format;
    head.checksum = Checksum(pixels, bytes);

    static std::atomic<unsigned> serial{0};
    const fs::path file = FileFor(source, w, h);
    fs::path tmp = file;
    // The constructor recognises leftovers by ".tmp", so the two must change together.
    tmp += ".tmp" + std::to_string(serial.fetch_add(1)) + "-" + std::to_string(static_cast<long>(SDL_ThreadID()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        out.write(reinterpret_cast<const char*>(pixels), static_cast<std::streamsize>(bytes));
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            return;
        }
    }
    std::error_code ec;
    // The stream's block has ended, so the file is closed before it is renamed.
    fs::rename(tmp, file, ec);
    if (ec) fs::remove(tmp, ec);
}

} // namespace Platform
