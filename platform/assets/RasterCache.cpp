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

// Word-wise, so that checking a few megabytes costs little.
std::uint64_t Checksum(const std::vector<std::uint64_t>& words) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint64_t w : words) h = (h ^ w) * 1099511628211ull;
    return h;
}

size_t WordCount(int w, int h) { return (static_cast<size_t>(w) * static_cast<size_t>(h) * 4 + 7) / 8; }

} // namespace

RasterCache::RasterCache(fs::path dir, std::uintmax_t maxBytes) : _dir(std::move(dir)) {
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
    const int meta[5] = {w, h, v->major, v->minor, v->patch};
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
    if (std::memcmp(head.magic, kMagic, 4) != 0 || head.width != static_cast<std::uint32_t>(w) ||
        head.height != static_cast<std::uint32_t>(h) || SDL_BYTESPERPIXEL(head.format) != 4)
        return nullptr;
    std::vector<std::uint64_t> words(WordCount(w, h));
    const std::streamsize bytes = static_cast<std::streamsize>(static_cast<size_t>(w) * h * 4);
    if (!in.read(reinterpret_cast<char*>(words.data()), bytes) || in.peek() != EOF) return nullptr;
    if (Checksum(words) != head.checksum) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, head.format);
    if (!s) return nullptr;
    const auto* src = reinterpret_cast<const unsigned char*>(words.data());
    auto* dst = static_cast<unsigned char*>(s->pixels);
    for (int y = 0; y < h; ++y) std::memcpy(dst + static_cast<size_t>(y) * s->pitch, src + static_cast<size_t>(y) * w * 4, static_cast<size_t>(w) * 4);
    return s;
}

void RasterCache::Store(const std::string& source, SDL_Surface* surface) const {
    if (!surface || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
    const int w = surface->w, h = surface->h;
    std::vector<std::uint64_t> words(WordCount(w, h), 0);
    auto* dst = reinterpret_cast<unsigned char*>(words.data());
    const auto* src = static_cast<const unsigned char*>(surface->pixels);
    for (int y = 0; y < h; ++y) std::memcpy(dst + static_cast<size_t>(y) * w * 4, src + static_cast<size_t>(y) * surface->pitch, static_cast<size_t>(w) * 4);
    Header head{};
    std::memcpy(head.magic, kMagic, 4);
    head.width = static_cast<std::uint32_t>(w);
    head.height = static_cast<std::uint32_t>(h);
    head.format = surface->format->format;
    head.checksum = Checksum(words);

    static std::atomic<unsigned> serial{0};
    const fs::path file = FileFor(source, w, h);
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(serial.fetch_add(1)) + "-" + std::to_string(static_cast<long>(SDL_ThreadID()));
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(reinterpret_cast<const char*>(&head), sizeof head);
        out.write(reinterpret_cast<const char*>(words.data()), static_cast<std::streamsize>(static_cast<size_t>(w) * h * 4));
        if (!out) {
            out.close();
            std::error_code ec;
            fs::remove(tmp, ec);
            return;
        }
    }
    std::error_code ec;
    fs::rename(tmp, file, ec);
    if (ec) fs::remove(tmp, ec);
}

} // namespace Platform
