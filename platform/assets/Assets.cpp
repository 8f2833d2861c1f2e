/*
 * Finds, decodes and caches assets below one root folder: sprites, JSON documents and types with
 * registered loaders. A sprite request goes from a checked path to the file's declared size, then
 * through the decoder to a surface, which becomes a texture on the main thread. Decoding happens
 * within the call, on a preload's workers, or ahead of a preload, which then takes over the
 * results. Sprites stay cached until an unload finds that nothing else holds them, and a new
 * device or raster scale replaces their textures, not the sprite objects.
 */
#include "platform/assets/Assets.h"
#include "platform/core/JsonText.h"
#include <cstring>
#include "platform/assets/RasterCache.h"
#include "platform/assets/SurfaceReleaser.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>
#include "platform/assets/SvgBands.h"
#include "platform/assets/SvgSize.h"
#include "platform/core/JsonDepth.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {

// The extension alone picks the decoder, and it is compared with case: "a.SVG" does not count as
// an SVG.
bool IsSvg(const fs::path& p) { return p.extension() == ".svg"; }

// Binary mode keeps the bytes exactly as they are on disk, which the image decoders and the byte
// positions in JSON errors rely on. An empty file gives an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("Cannot read '" + file.string() + "'");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The pixel size an SVG of natural size is rasterised at for this scale.
SDL_Point RasterSize(Vec2 natural, float scale) {
    // Rounds to the nearest pixel but not below 1: a width of 10 at scale 0.04 gives 0.4, rounds
    // to 0 and becomes 1.
    int w = std::max(1, static_cast<int>(std::lround(natural.x * scale)));
    int h = std::max(1, static_cast<int>(std::lround(natural.y * scale)));
    return {w, h};
}

// Checked from the file's header before anything is decoded: a picture past these never reaches the
// rasteriser (whose sizes overflow) or the raster cache.
void CheckSpriteSize(const fs::path& file, double w, double h, const char* what) {
    // In double, because the product can pass the range of an int: 50000 x 50000 x 4 is already
    // 10,000,000,000.
    const double bytes = w * h * 4;
    if (std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0 && w <= Assets::kMaxSpriteSide &&
        h <= Assets::kMaxSpriteSide && bytes <= static_cast<double>(Assets::kMaxSpriteBytes))
        return;
    // A huge double can print hundreds of digits; snprintf cuts the text to fit the buffer.
    char size[64];
    std::snprintf(size, sizeof size, "%.0fx%.0f", w, h);
    throw std::runtime_error("Sprite '" + file.string() + "' " + what + " " + size + " pixels; a sprite may be at most " +
                             std::to_string(Assets::kMaxSpriteSide) + " pixels a side and " +
                             std::to_string(Assets::kMaxSpriteBytes >> 20) + " MB");
}

// Decodes one image file into a surface; safe to run on a worker thread. Throws on failure.
// SVGs come from the raster cache when it holds them, and go into it when rasterised. Where the
// caller waits for the picture (wait), a large one is rasterised in bands on several threads; a
// picture decoded behind the game's frames keeps to its one worker.
SDL_Surface* Decode(const fs::path& file, const std::string& bytes, Vec2 natural, float scale,
                    const RasterCache* cache, bool wait) {
    // The natural size was checked when the file was read, but the scale can still push it past
    // the limit. This has to come before RasterSize, which narrows the result to int.
    if (IsSvg(file)) CheckSpriteSize(file, static_cast<double>(natural.x) * scale, static_cast<double>(natural.y) * scale,
                                     "would be rasterised at");
    SDL_Point px = RasterSize(natural, scale);
    // The lookup goes by the SVG's contents and the target size, not by its path, so an edited
    // file or another scale does not find the old picture.
    if (cache && IsSvg(file))
        if (SDL_Surface* cached = cache->Find(bytes, px.x, px.y)) return cached;
    // rw only points into bytes, which therefore must stay alive and unchanged until SDL_RWclose.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = nullptr;
    if (IsSvg(file)) {
        // A large picture is rasterised in bands on several threads; whole when it cannot be.
        const int bands = wait ? SvgBandsFor(px.x, px.y) : 1;
        if (bands > 1) s = RasterizeSvgInBands(bytes, px.x, px.y, bands);
        if (!s) s = IMG_LoadSizedSVG_RW(rw, px.x, px.y);
        // In the textures' pixel format at once, so that the cached copy needs no conversion either.
        if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            // If the conversion fails, s becomes null after the old surface has been freed, and
            // the check at the end throws.
            SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
            s = converted;
        }
        if (s && cache) cache->Store(bytes, s);
    } else {
        // The 0 tells SDL_image not to close rw, since both branches share the SDL_RWclose below.
        s = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    if (!s) throw std::runtime_error("Cannot decode image '" + file.string() + "': " + IMG_GetError());
    return s;
}

// A sprite file's contents and its natural size, before any raster scale. Holding the bytes lets
// the size check and the decoder work on the same data, even if the file changes in between.
struct SpriteFile {
    fs::path file;
    std::string bytes;
    Vec2 size;
};

// Reads the size from the header without decoding, so a sprite can be created with its proper size
// even when there is no device to make a texture. Throws when the file cannot be read, has no
// readable size or exceeds the limits.
SpriteFile ReadSpriteFile(const fs::path& file) {
    SpriteFile f{file, ReadFile(file), {}};
    std::optional<Vec2> size = IsSvg(file) ? ReadSvgSize(f.bytes) : ReadPngSize(f.bytes);
    if (!size)
        throw std::runtime_error("Cannot read the size of '" + file.string() +
                                 (IsSvg(file) ? "': the <svg> element has no width/height or viewBox"
                                              : "': not a PNG file"));
    CheckSpriteSize(file, size->x, size->y, IsSvg(file) ? "declares" : "is");
    f.size = *size;
    return f;
}

} // namespace

Assets::Assets(fs::path root) : _root(std::move(root)), _released(std::make_unique<SurfaceReleaser>()) {
    // Loads the PNG codec up front so worker threads never race to initialise it.
    IMG_Init(IMG_INIT_PNG);
}

// Drops textures that belong to another device but keeps the sprites and their file records.
// Whoever holds a sprite keeps a valid pointer, and EnsureTexture or a preload can give it a new
// texture.
void Assets::AttachDevice(std::shared_ptr<GraphicsDevice> device) {
    _device = std::move(device);
    for (auto& [path, sprite] : _sprites)
        if (sprite->GetTexture() && sprite->GetTexture()->Device() != _device) sprite->SetTexture(nullptr);
}

// A lost device counts as none: sprites can still be loaded, only without textures.
bool Assets::HasDevice() const { return _device && !_device->Lost(); }

// Zero, negative and NaN scales are ignored. Existing textures are left alone here; those of SVGs
// now fail TextureCurrent and are remade by a later EnsureTexture or preload.
void Assets::SetRasterScale(float scale) {
    if (scale > 0) _rasterScale = scale;
}

// Judges the text alone, without touching the file system, and throws std::invalid_argument.
// Backslashes and colons are refused because Windows reads them as separators and drive names.
void Assets::CheckPath(const std::string& path) {
    auto bad = [&](const char* why) {
        throw std::invalid_argument("Invalid asset path '" + path + "': " + why);
    };
    if (path.empty()) bad("empty");
    if (path.front() == '/') bad("absolute paths are not allowed");
    if (path.find('\\') != std::string::npos) bad("use '/' as the separator");
    if (path.find(':') != std::string::npos) bad("':' is not allowed");
    if (path.find('\0') != std::string::npos) bad("NUL is not allowed");
    size_t pos = 0;
    // Compares whole segments, so "a/../b" is refused while "a..b" passes. The <= lets a path
    // ending in '/' produce a last, empty segment, which is accepted.
    while (pos <= path.size()) {
        size_t slash = path.find('/', pos);
        std::string seg = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
        if (seg == "..") bad("'..' is not allowed");
        if (slash == std::string::npos) break;
        pos = slash + 1;
    }
}

std::optional<fs::path> Assets::FindFile(const std::string& folder, const std::string& path,
                                         std::initializer_list<const char*> exts) const {
    CheckPath(path);
    fs::path base = folder.empty() ? _root / path : _root / folder / path;
    // The order of exts is the order of preference: where both files exist, the sprite lookups
    // take the .svg before the .png.
    for (const char* ext : exts) {
        fs::path candidate = base;
        // Appends to the name instead of replacing an extension, so "icon.v2" becomes
        // "icon.v2.svg" and not "icon.svg".
        candidate += ext;
        std::error_code ec;
        // The error_code form does not throw; a candidate that cannot be examined counts as
        // absent.
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

// FindFile for callers that need the file: when nothing matches, the exception lists the
// candidates in the order they were tried.
fs::path Assets::ResolveFile(const std::string& kind, const std::string& folder, const std::string& path,
                             std::initializer_list<const char*> exts) const {
    if (auto f = FindFile(folder, path, exts)) return *f;
    fs::path base = folder.empty() ? _root / path : _root / folder / path;
    std::string looked;
    for (const char* ext : exts) {
        if (!looked.empty()) looked += ", ";
        looked += base.string() + ext;
    }
    throw AssetNotFound(kind + " '" + path + "' not found (looked for " + looked + ")");
}

// ---- Sprites ----

std::string Assets::SpriteKey(const std::string& path) {
    // "ui/icon", "ui/icon.svg" and "ui/icon.png" share the key "ui/icon" and thus one sprite. The
    // extension asked for does not choose the file: "ui/icon.png" still gets the SVG if there is
    // one.
    for (const char* ext : {".svg", ".png"}) {
        size_t n = std::char_traits<char>::length(ext);
        if (path.size() > n && path.compare(path.size() - n, n, ext) == 0) return path.substr(0, path.size() - n);
    }
    return path;
}

// The common path of LoadSprite and TryLoadSprite. A missing file gives null when mustExist is
// false, but an invalid path or an unreadable picture throws in both cases.
std::shared_ptr<Sprite> Assets::MakeSprite(const std::string& requested, bool mustExist) {
    const std::string path = SpriteKey(requested);
    auto it = _sprites.find(path);
    if (it != _sprites.end()) {
        if (!_onDemand) EnsureTexture(*it->second);
        return it->second;
    }
    std::optional<fs::path> file = FindFile("sprites", path, {".svg", ".png"});
    if (!file) {
        if (!mustExist) return nullptr;
        ResolveFile("Sprite", "sprites", path, {".svg", ".png"}); // throws with the full text
    }
    SpriteFile f = ReadSpriteFile(*file);
    auto sprite = std::make_shared<Sprite>(path, f.size);
    // Entered before decoding, so if Decode throws, the sprite stays cached with its size and no
    // texture, and the next request goes through EnsureTexture.
    _sprites[path] = sprite;
    _spriteInfo[path] = SpriteFileInfo{*file, IsSvg(*file), 0};
    // Without a device, or on demand, only the size is known after this call; the texture is left
    // to EnsureTexture.
    if (HasDevice() && !_onDemand) {
        auto t0 = std::chrono::steady_clock::now();
        Rasterise(*sprite, Decode(f.file, f.bytes, f.size, _rasterScale, _rasterCache.get(), true));
        WarnIfPlaying(path, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    return sprite;
}

void Assets::WarnIfPlaying(const std::string& path, double ms) const {
    if (_playing && !_onDemand)
        Log::Warning("Sprite '" + path + "' rasterised during play (" + std::to_string(static_cast<int>(ms)) +
                     " ms); preload it while loading");
}

namespace {
// The one colour of a small picture that has no other, if so.
std::optional<Color> UniformColor(SDL_Surface* s) {
    // Limits the scan to 4096 pixels: 64x64 is looked at, 65x64 is not. The pixels are read as
    // 32-bit words directly from memory, hence the demand for four bytes per pixel and no locking.
    if (!s || s->w * s->h > 64 * 64 || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return std::nullopt;
    const auto* first = static_cast<const Uint32*>(s->pixels);
    for (int y = 0; y < s->h; ++y) {
        // Rows are found by pitch, since a row may be padded beyond its w pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if (row[x] != *first) return std::nullopt;
    }
    Uint8 r, g, b, a;
    SDL_GetRGBA(*first, s->format, &r, &g, &b, &a);
    return Color{r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
} // namespace

// What a worker found out about decoded pixels, so the main thread need not look at them again.
struct Assets::Prepared {
    // Empty when the picture has several colours, is too large to scan or could not be converted.
    std::optional<Color> solid;
    bool opaque = false;
    // Converts and looks at the pixels (replacing the surface; nullptr if conversion fails).
    static Prepared Of(SDL_Surface*& surface) {
        TexturePixels pixels = PrepareTexturePixels(surface);
        surface = pixels.surface;
        return {UniformColor(surface), pixels.opaque};
    }
};

// Pictures decoded ahead (DecodeAhead), by sprite path, at one scale: on workers until taken in.
struct Assets::Ahead {
    struct Picture {
        SDL_Surface* surface = nullptr; // converted for a texture; none when it could not be made
        Prepared prepared;
    };
    float scale = 1;
    // Results move from work to done in WaitAhead; surfaces in done belong to this object until a
    // preload takes them.
    std::vector<std::pair<std::string, std::future<Picture>>> work;
    std::map<std::string, Picture> done;
    ~Ahead() {
        // Waits for workers that are still running, because their surfaces must be freed too.
        // Pictures handed to a preload were erased from done and are not freed twice.
        for (auto& [path, f] : work)
            if (f.valid()) done[path] = f.get();
        for (auto& [path, picture] : done)
            if (picture.surface) SDL_FreeSurface(picture.surface);
    }
};

// Here, where Ahead is whole; _ahead, the last member, goes first (its workers read the raster cache).
Assets::~Assets() = default;

// Gives the sprite its colour and texture and takes ownership of decoded, so the caller must not
// free or reuse it afterwards. With prepared, the worker's findings are used; without it, the
// pixels are examined here.
void Assets::Rasterise(Sprite& sprite, SDL_Surface* decoded, std::optional<float> scale, const Prepared* prepared) {
    sprite.SetSolidColor(prepared ? prepared->solid : UniformColor(decoded));
    sprite.SetTexture(prepared ? _device->CreateTexture(decoded, prepared->opaque) : _device->CreateTexture(decoded));
    _released->Release(decoded);
    auto& info = _spriteInfo[sprite.Path()];
    // A preload passes the scale it started with. Recording the present one instead would make an
    // old picture look current if the scale changed while the workers ran.
    info.scale = scale.value_or(_rasterScale);
    info.failed = false;
}

// Says whether the texture can stay: it must belong to the present device and, for an SVG, have
// been made at the present scale. A PNG does not depend on the scale. The exact float comparison
// works because the recorded scale is a copy, not a calculated value.
bool Assets::TextureCurrent(const Sprite& sprite) const {
    auto& tex = sprite.GetTexture();
    if (!tex || tex->Device() != _device) return false;
    auto info = _spriteInfo.find(sprite.Path());
    return info == _spriteInfo.end() || !info->second.svg || info->second.scale == _rasterScale;
}

// Makes a sprite from picture bytes in memory. Refused or undecodable data gives null and a reason
// in error, if given. The result does not enter the sprite cache, so repeated calls decode again.
std::shared_ptr<Sprite> Assets::DecodeImage(const std::string& bytes, const std::string& name, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<Sprite> {
        if (error) *error = why;
        return nullptr;
    };
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // The type is decided by the leading bytes; name plays no part in it.
    const bool png = bytes.size() >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0;
    const bool jpeg = bytes.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
    if (!png && !jpeg) return fail("not a PNG or JPEG picture");
    if (jpeg) {
        // The frame header's size, found before the decoder allocates for it.
        size_t at = 2;
        bool sized = false;
        // Steps from segment to segment: two marker bytes, then a big-endian length that counts
        // itself but not the marker. A segment at 2 with length 16 is followed by one at 2 + 2 +
        // 16 = 20.
        while (at + 4 <= bytes.size() && !sized) {
            if (b[at] != 0xFF) return fail("damaged JPEG header");
            const unsigned marker = b[at + 1];
            // A marker may be preceded by extra 0xFF fill bytes, so only one byte is skipped.
            if (marker == 0xFF) { ++at; continue; }
            // These markers stand alone; reading a length after them would misplace the rest of
            // the walk.
            if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) { at += 2; continue; }
            if (marker == 0xD9 || marker == 0xDA) break; // end, or the pixels begin: no frame header seen
            const size_t length = (size_t(b[at + 2]) << 8) | b[at + 3];
            if (length < 2 || at + 2 + length > bytes.size()) return fail("truncated JPEG header");
            // The range C0 to CF holds the frame headers, except for C4 (Huffman tables), C8
            // (reserved) and CC (arithmetic coding conditions).
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                // Seven bytes cover the length, the sample precision, the height and the width,
                // which keeps the reads up to at + 8 inside the segment. Height comes before
                // width.
                if (length < 7) return fail("truncated JPEG header");
                const unsigned h = (unsigned(b[at + 5]) << 8) | b[at + 6], w = (unsigned(b[at + 7]) << 8) | b[at + 8];
                if (w == 0 || h == 0 || w > kMaxDecodedSide || h > kMaxDecodedSide) return fail("picture size out of range");
                sized = true;
            }
            at += 2 + length;
        }
        if (!sized) return fail("JPEG without a frame header");
    }
    if (png) {
        // The header's size, checked before anything is allocated for the pixels.
        if (bytes.size() < 24) return fail("truncated PNG header");
        // PNG stores numbers with the high byte first. The width is at byte 16 and the height at
        // 20, after the 8-byte signature and the 8 bytes that open the first chunk.
        auto be32 = [&](size_t at) { return (std::uint32_t(b[at]) << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
        if (be32(16) == 0 || be32(20) == 0 || be32(16) > kMaxDecodedSide || be32(20) > kMaxDecodedSide)
            return fail("picture size out of range");
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_Surface* s = png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!s) return fail(std::string("cannot decode: ") + IMG_GetError());
    // Measures the decoded surface as well, because the earlier check relied on a header read by
    // hand.
    if (s->w <= 0 || s->h <= 0 || s->w > kMaxDecodedSide || s->h > kMaxDecodedSide) {
        SDL_FreeSurface(s);
        return fail("picture size out of range");
    }
    auto sprite = std::make_shared<Sprite>(name, Vec2{static_cast<float>(s->w), static_cast<float>(s->h)});
    if (_device) sprite->SetTexture(_device->CreateTexture(s));
    SDL_FreeSurface(s);
    return sprite;
}

void Assets::SetRasterCache(const fs::path& dir) {
    WaitAhead(); // its workers write to the one being replaced
    _rasterCache = std::make_unique<RasterCache>(dir);
}

// Selects what is worth decoding ahead: existing SVG files, once per key, whose sprites are not
// yet cached. It reads the sprite map, so it runs before the workers are started and not on them.
std::vector<std::pair<std::string, fs::path>> Assets::AheadFiles(const std::vector<std::string>& spritePaths) const {
    std::vector<std::pair<std::string, fs::path>> files;
    std::set<std::string> seen;
    for (const auto& requested : spritePaths) {
        std::optional<fs::path> file;
        try {
            CheckPath(requested);
            if (!seen.insert(SpriteKey(requested)).second || _sprites.count(SpriteKey(requested))) continue;
            file = FindFile("sprites", SpriteKey(requested), {".svg", ".png"});
        } catch (const std::exception&) {
            continue; // a refused path: the Preload that wants it says why
        }
        if (!file || !IsSvg(*file)) continue; // PNGs are quick, and their decoder's set-up is not thread-safe
        files.emplace_back(SpriteKey(requested), *file);
    }
    return files;
}

// Tells whether DecodeAhead would have to rasterise something, stopping at the first picture the
// raster cache lacks. The files have to be read for this, since the cache's file name depends on
// their bytes and pixel size.
bool Assets::RasterisesAhead(const std::vector<std::string>& spritePaths, float scale) const {
    for (const auto& [key, file] : AheadFiles(spritePaths)) {
        if (!_rasterCache) return true;
        try {
            SpriteFile f = ReadSpriteFile(file);
            SDL_Point px = RasterSize(f.size, scale);
            std::error_code ec;
            if (!fs::is_regular_file(_rasterCache->FileFor(f.bytes, px.x, px.y), ec)) return true;
        } catch (const std::exception&) {
            // unreadable: decoding it ahead fails at once, without rasterising
        }
    }
    return false;
}

void Assets::DecodeAhead(const std::vector<std::string>& spritePaths, float scale) {
    _ahead = std::make_unique<Ahead>(); // one before it waits for its workers and is dropped
    _ahead->scale = scale;
    for (auto& [key, file] : AheadFiles(spritePaths)) {
        // Captures copies and the raw cache pointer but not this, so the workers do not touch the
        // sprite maps. The cache must outlive them, which is why SetRasterCache waits first.
        auto decode = [file = file, scale, cache = _rasterCache.get()] {
            Ahead::Picture picture;
            try {
                SpriteFile f = ReadSpriteFile(file);
                picture.surface = Decode(f.file, f.bytes, f.size, scale, cache, true);
                picture.prepared = Prepared::Of(picture.surface);
            } catch (const std::exception&) {
                if (picture.surface) SDL_FreeSurface(picture.surface);
                // A null surface marks the failure. StartPreload then leaves the job to its own
                // workers, which decode again and record the error.
                picture.surface = nullptr;
            }
            return picture;
        };
        // launch::async demands a thread; the default policy could put the decoding off until get
        // is called.
        _ahead->work.emplace_back(key, std::async(std::launch::async, std::move(decode)));
    }
}

// Blocks until the pictures started ahead are done. A future yields its result only once, so work
// is cleared and a second call does nothing.
void Assets::WaitAhead() {
    if (!_ahead) return;
    for (auto& [path, f] : _ahead->work) _ahead->done[path] = f.get();
    _ahead->work.clear();
}

std::shared_ptr<Sprite> Assets::LoadSprite(const std::string& path) { return MakeSprite(path, true); }
std::shared_ptr<Sprite> Assets::TryLoadSprite(const std::string& path) { return MakeSprite(path, false); }

// Tests that a sprite can be found and decoded, without a device and without caching anything;
// problems are thrown.
void Assets::CheckSprite(const std::string& requested) const {
    CheckPath(requested);
    const std::string path = SpriteKey(requested);
    fs::path file = ResolveFile("Sprite", "sprites", path, {".svg", ".png"});
    SpriteFile f = ReadSpriteFile(file);
    // Decoded as the game decodes it; SVGs at a small size, which parses the whole document.
    float scale = IsSvg(file) ? std::min(1.0f, 64.0f / std::max(f.size.x, f.size.y)) : 1.0f;
    // A 640x320 SVG is decoded at scale 0.1, as 64x32. The null cache keeps this throwaway size
    // out of the raster cache.
    SDL_FreeSurface(Decode(f.file, f.bytes, f.size, scale, nullptr, false));
}

bool Assets::HasSprite(const std::string& requested) const {
    const std::string path = SpriteKey(requested);
    return _sprites.count(path) || FindFile("sprites", path, {".svg", ".png"}).has_value();
}

// Brings a cached sprite's texture up to date from its file. It returns quietly when there is
// nothing to do or the sprite is not in the cache, and throws when decoding fails.
void Assets::EnsureTexture(Sprite& sprite) {
    if (!HasDevice() || TextureCurrent(sprite)) return;
    // During play a texture at an old scale is kept; the next Preload brings it to the new scale.
    if (_playing && sprite.GetTexture() && sprite.GetTexture()->Device() == _device) return;
    auto info = _spriteInfo.find(sprite.Path());
    if (info == _spriteInfo.end()) return; // not one of ours
    auto own = _sprites.find(sprite.Path());
    // DecodeImage can give a sprite the name of a cached path, so the object itself is compared
    // before the file's pixels are put into it.
    if (own == _sprites.end() || own->second.get() != &sprite || info->second.failed) return;
    auto t0 = std::chrono::steady_clock::now();
    try {
        SpriteFile f = ReadSpriteFile(info->second.file);
        // Uses the sprite's size, not f.size, so a file edited since loading does not change the
        // raster size of a sprite already in use.
        Rasterise(sprite, Decode(f.file, f.bytes, sprite.Size(), _rasterScale, _rasterCache.get(), true));
    } catch (...) {
        // Only Rasterise clears the flag, so after a failure this method gives up on the sprite
        // until a preload succeeds with it.
        info->second.failed = true; // the caller logs it; drawing does not retry every frame
        throw;
    }
    WarnIfPlaying(sprite.Path(), std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}

// The work shared by the main thread and the workers. A worker claims a job through next and alone
// writes to it until it sets decoded; the main thread may read the results after that, or after
// joining. The jobs vector must not grow once threads run, as they hold references into it.
struct PreloadTask::State {
    struct Job {
        std::shared_ptr<Sprite> sprite;
        SpriteFile file;
        // Owned by the job until Rasterise takes it; the pointer is then cleared so that the
        // destructor does not free it again.
        SDL_Surface* surface = nullptr;
        Assets::Prepared prepared; // what the worker found out about the surface
        std::string error;
        bool made = false; // its texture exists (main thread only)
    };
    std::vector<Job> jobs;
    std::unique_ptr<std::atomic<bool>[]> decoded; // per job: the worker is done with it
    std::atomic<size_t> next{0};
    std::atomic<int> running{0};
    std::atomic<bool> cancel{false};
    float scale = 1;
    const RasterCache* cache = nullptr;
    bool waited = false; // the caller waits for it all (Preload)

    // SVGs only: SDL_image's PNG set-up is not thread-safe (PNGs are quick; Finish does them).
    void Work() {
        // fetch_add hands an index to one worker only. cancel is looked at between jobs, so a
        // picture already begun is completed.
        for (size_t i; !cancel && (i = next.fetch_add(1)) < jobs.size();) {
            if (!IsSvg(jobs[i].file.file) || jobs[i].surface) continue; // a PNG, or decoded ahead
            try {
                jobs[i].surface =
                    Decode(jobs[i].file.file, jobs[i].file.bytes, jobs[i].sprite->Size(), scale, cache, waited);
                // Converted and looked at here, so the frame that makes the texture only copies it.
                jobs[i].prepared = Assets::Prepared::Of(jobs[i].surface);
                // A failed conversion gives a null surface without an exception, so its error text
                // is set here.
                if (!jobs[i].surface) jobs[i].error = "Cannot convert the pixels of '" + jobs[i].file.file.string() + "': " + SDL_GetError();
            } catch (const std::exception& e) {
                jobs[i].error = e.what();
            }
            // The release store publishes the surface and the findings to MakeTextures, which
            // loads the flag with acquire.
            decoded[i].store(true, std::memory_order_release);
        }
        --running;
    }
    ~State() {
        for (auto& job : jobs)
            if (job.surface) SDL_FreeSurface(job.surface);
    }
};

// Starts the workers at once: 16 hardware threads and 3 jobs give 3 of them. hardware_concurrency
// may return 0, which the clamp raises to 1.
PreloadTask::PreloadTask(Assets& assets, std::shared_ptr<State> state) : _assets(&assets), _state(std::move(state)) {
    if (_state->jobs.empty()) return;
    unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    workers = std::min<unsigned>(workers, static_cast<unsigned>(_state->jobs.size()));
    // Set before the first thread starts, because the workers count it down as they leave.
    _state->running = static_cast<int>(workers);
    for (unsigned i = 0; i < workers; ++i) _threads.emplace_back([s = _state] { s->Work(); });
}

// Dropping a task early waits for the pictures in progress; surfaces that never became textures
// are freed with the state.
PreloadTask::~PreloadTask() {
    _state->cancel = true;
    for (auto& t : _threads) t.join();
}

// Covers the workers only: PNGs are still to be decoded by Finish after this returns true.
bool PreloadTask::Ready() const { return _state->running == 0; }

// Waits for the workers, then decodes the PNGs and makes the remaining textures on the calling
// thread. A second call does nothing, even if the first one threw.
void PreloadTask::Finish() {
    if (_finished) return;
    _finished = true;
    for (auto& t : _threads) t.join();
    _threads.clear();
    std::string firstError;
    // Goes through the whole list before throwing, so one bad picture does not keep the later ones
    // from getting their textures.
    for (auto& job : _state->jobs) {
        if (job.made) continue;
        if (!IsSvg(job.file.file)) {
            try {
                job.surface = Decode(job.file.file, job.file.bytes, job.sprite->Size(), _state->scale, nullptr, false);
            } catch (const std::exception& e) {
                job.error = e.what();
            }
        }
        if (job.surface) {
            _assets->Rasterise(*job.sprite, job.surface, _state->scale, IsSvg(job.file.file) ? &job.prepared : nullptr);
            job.surface = nullptr; // the texture owns what it needs now
        } else if (firstError.empty()) {
            firstError = job.error;
        }
    }
    if (!firstError.empty()) throw std::runtime_error(firstError);
}

std::unique_ptr<PreloadTask> Assets::PreloadAsync(const std::vector<std::string>& spritePaths) {
    return StartPreload(spritePaths, false);
}

// Reads the files and registers new sprites on the calling thread, so a missing or oversized
// picture throws here, before any worker of this preload exists. The task returned then holds just
// the decoding.
std::unique_ptr<PreloadTask> Assets::StartPreload(const std::vector<std::string>& spritePaths, bool waited) {
    auto state = std::make_shared<PreloadTask::State>();
    state->waited = waited;
    state->scale = _rasterScale;
    state->cache = _rasterCache.get();
    std::set<std::string> seen;
    for (const auto& requested : spritePaths) {
        const std::string path = SpriteKey(requested);
        if (!seen.insert(path).second) continue;
        auto it = _sprites.find(path);
        if (it != _sprites.end() && (!HasDevice() || TextureCurrent(*it->second))) continue;
        fs::path file = it != _sprites.end() ? _spriteInfo[path].file
                                             : ResolveFile("Sprite", "sprites", path, {".svg", ".png"});
        PreloadTask::State::Job job;
        job.file = ReadSpriteFile(file);
        // A known sprite keeps its object, so those who already hold it see the new texture.
        job.sprite = it != _sprites.end() ? it->second : std::make_shared<Sprite>(path, job.file.size);
        if (it == _sprites.end()) {
            _sprites[path] = job.sprite;
            _spriteInfo[path] = SpriteFileInfo{file, IsSvg(file), 0};
        }
        state->jobs.push_back(std::move(job));
    }
    // Done after the loop, so that without a device, or on demand, the files are still checked and
    // the sprites registered with their sizes.
    if (!HasDevice() || _onDemand) state->jobs.clear();
    // make_unique starts the flags at false. It needs the final number of jobs, one flag for each.
    state->decoded = std::make_unique<std::atomic<bool>[]>(state->jobs.size());
    // What was decoded ahead at this scale is taken as it is; at another scale it is of no use,
    // and what this Preload does not take is not kept either.
    WaitAhead();
    if (_ahead && _ahead->scale == state->scale) {
        for (size_t i = 0; i < state->jobs.size(); ++i) {
            auto it = _ahead->done.find(state->jobs[i].sprite->Path());
            if (it == _ahead->done.end()) continue;
            if (it->second.surface) {
                state->jobs[i].surface = it->second.surface;
                state->jobs[i].prepared = it->second.prepared;
                // Relaxed order is enough because no worker exists yet; starting the threads makes
                // these writes visible to them.
                state->decoded[i].store(true, std::memory_order_relaxed);
            }
            // Ownership has passed to the job, so the entry must go before _ahead is reset, which
            // frees what is left.
            _ahead->done.erase(it);
        }
    }
    _ahead.reset();
    _preloads.erase(std::remove_if(_preloads.begin(), _preloads.end(), [](auto& w) { return w.expired(); }),
                    _preloads.end());
    // Kept as a weak pointer, so dropping the task ends its part in MakeTextures.
    if (!state->jobs.empty()) _preloads.push_back(state);
    return std::unique_ptr<PreloadTask>(new PreloadTask(*this, std::move(state)));
}

void Assets::Preload(const std::vector<std::string>& spritePaths) { StartPreload(spritePaths, true)->Finish(); }

// Turns SVGs that running preloads have decoded into textures, for about budgetMs, so the work can
// be spread over frames. True means call again: the time ran out or a worker is not done. PNGs do
// not count; Finish makes them.
bool Assets::MakeTextures(double budgetMs) {
    auto t0 = std::chrono::steady_clock::now();
    bool pending = false;
    for (auto& weak : _preloads) {
        auto state = weak.lock();
        if (!state) continue;
        for (size_t i = 0; i < state->jobs.size(); ++i) {
            auto& job = state->jobs[i];
            if (job.made || !IsSvg(job.file.file)) continue;
            // An undecoded picture is passed over, so that finished ones behind it can use the
            // time.
            if (!state->decoded[i].load(std::memory_order_acquire)) {
                pending = true;
                continue;
            }
            // Tested before each picture, so the last one begun may overrun, and a budget of 0
            // makes none.
            if (std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() >= budgetMs)
                return true;
            job.made = true;
            if (!job.surface) continue; // its error is Finish's to throw
            Rasterise(*job.sprite, job.surface, state->scale, &job.prepared);
            job.surface = nullptr;
        }
    }
    return pending;
}

// Lists sprite keys in sorted order, in the form LoadSprite takes. The set merges an .svg and a
// .png of the same name. A missing folder gives an empty list.
std::vector<std::string> Assets::ListSprites(const std::string& folder) const {
    if (!folder.empty()) CheckPath(folder);
    fs::path spritesRoot = _root / "sprites";
    fs::path base = folder.empty() ? spritesRoot : spritesRoot / folder;
    std::set<std::string> found;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return {};
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        auto ext = it->path().extension();
        if (ext != ".svg" && ext != ".png") continue;
        // Relative to the sprites root even when a folder is given: "sprites/ui/a.svg" is listed
        // as "ui/a".
        fs::path rel = fs::relative(it->path(), spritesRoot);
        rel.replace_extension();
        found.insert(rel.generic_string());
    }
    return {found.begin(), found.end()};
}

// ---- JSON and text ----

nlohmann::json Assets::ParseJson(const std::string& text, const std::string& fileName) {
    try {
        nlohmann::json doc = Platform::ParseJson(text);
        CheckJsonDepth(doc, fileName);
        return doc;
    } catch (const nlohmann::json::parse_error& e) {
        size_t byte = e.byte == 0 ? 0 : e.byte - 1; // e.byte counts from 1
        // At an unexpected end of input the position can lie past the text, so it is limited
        // before the loop indexes with it.
        byte = std::min(byte, text.size());
        int line = 1, column = 1;
        for (size_t i = 0; i < byte; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string reason = e.what();
        // nlohmann's text repeats the position; keep the part after "error: " when present.
        auto p = reason.find("error: ");
        if (p != std::string::npos) reason = reason.substr(p + 7);
        throw std::runtime_error(fileName + ": JSON parse error at line " + std::to_string(line) + ", column " +
                                 std::to_string(column) + " (byte " + std::to_string(e.byte) + "): " + reason);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fileName + ": not valid JSON: " + e.what()); // a number out of range
    }
}

// Cached under the path as written, so "a" and "a.json" are separate entries even for the same
// file. A document that fails to parse is not stored and is read again next time.
std::shared_ptr<const nlohmann::json> Assets::LoadJson(const std::string& path) {
    auto it = _json.find(path);
    if (it != _json.end()) return it->second;
    fs::path file = ResolveFile("JSON document", "", path, {"", ".json"});
    std::string text = ReadFile(file);
    auto doc = std::make_shared<const nlohmann::json>(ParseJson(text, file.string()));
    _json[path] = doc;
    return doc;
}

std::string Assets::ReadText(const std::string& path) const {
    return ReadFile(ResolveFile("File", "", path, {""}));
}

// ---- Other types ----

std::shared_ptr<void> Assets::LoadErased(std::type_index type, const std::string& label, const std::string& path) {
    // The type is part of the key, so one path can be loaded as several types. The pointer has
    // lost its type, and the caller must cast it back to the one it asked for.
    Key key{type, path};
    auto it = _others.find(key);
    if (it != _others.end()) return it->second;
    auto loader = _loaders.find(type);
    if (loader == _loaders.end())
        throw std::logic_error("No asset loader registered for " + label + " (loading '" + path + "')");
    CheckPath(path);
    auto res = loader->second(path);
    if (!res) throw AssetNotFound("Asset '" + path + "' could not be loaded");
    _others[key] = res;
    return res;
}

bool Assets::IsSpriteCached(const std::string& path) const { return _sprites.count(SpriteKey(path)) > 0; }

int Assets::UnloadSprites(const std::vector<std::string>& paths) {
    int n = 0;
    for (const auto& requested : paths) {
        auto it = _sprites.find(SpriteKey(requested));
        // A count of 1 means that only the cache holds the sprite. One that is drawn from
        // elsewhere or waits in a preload job is left in place.
        if (it == _sprites.end() || it->second.use_count() != 1) continue;
        // The record goes first, because it->first is part of the map node that the next line
        // destroys.
        _spriteInfo.erase(it->first);
        _sprites.erase(it);
        ++n;
    }
    return n;
}

// Drops what only the caches hold and returns how many entries went. Sprites are visited first, so
// one held by an entry of _others survives this pass and can go in the next call.
int Assets::UnloadUnused() {
    int n = 0;
    for (auto it = _sprites.begin(); it != _sprites.end();) {
        if (it->second.use_count() == 1) {
            _spriteInfo.erase(it->first);
            it = _sprites.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    for (auto it = _json.begin(); it != _json.end();) {
        if (it->second.use_count() == 1) {
            it = _json.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    for (auto it = _others.begin(); it != _others.end();) {
        if (it->second.use_count() == 1) {
            it = _others.erase(it);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

int Assets::LoadedCount() const { return static_cast<int>(_sprites.size() + _json.size() + _others.size()); }

} // namespace Platform
