#pragma once
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeindex>
#include <utility>
#include <vector>
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/TypeName.h"

namespace Platform {

// A resource that does not exist; the text names the path and the files looked for.
class AssetNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Resources by path under one asset root:
//   sprites  "Background/Walls/wall_3" -> <root>/sprites/Background/Walls/wall_3.svg (or .png; an
//            explicit ".svg"/".png" in the path names the same sprite)
//   JSON     "rooms/level_001"         -> <root>/rooms/level_001.json (".json" added when absent)
//   text     "localization/table.csv"  -> <root>/localization/table.csv
//   others   by type through loaders registered by their module (audio registers its clips).
// Everything loaded is cached by path; UnloadUnused() drops what nobody else holds.
//
// Without a graphics device (tests, asset checks) sprites carry their natural size only and no
// texture. With one, SVGs are rasterised at natural size x RasterScale(). Rasterising is slow, so
// Preload() the sprites a screen needs while loading; a sprite first rasterised while SetPlaying(true)
// is logged as a warning.
//
// Resource paths are relative and may not leave the root ("..", absolute paths and backslashes are
// refused with std::invalid_argument).
class RasterCache;
class SurfaceReleaser;
class Assets;

// Sprites being rasterised on worker threads (Assets::PreloadAsync): start it while something else
// plays (a fade), then Finish on the main thread. The Assets must outlive the task; dropping an
// unfinished task stops its workers and keeps nothing.
class PreloadTask {
public:
    ~PreloadTask();
    PreloadTask(const PreloadTask&) = delete;
    PreloadTask& operator=(const PreloadTask&) = delete;
    // Whether the workers are done (Finish will not wait).
    bool Ready() const;
    // Waits for the workers, then makes the textures; throws the first problem as Preload does.
    // Later calls do nothing.
    void Finish();

    struct State;

private:
    friend class Assets;
    PreloadTask(Assets& assets, std::shared_ptr<State> state);
    Assets* _assets;
    std::shared_ptr<State> _state;
    std::vector<std::thread> _threads;
    bool _finished = false;
};

class Assets {
public:
    // The largest sprite, checked from its file's header before decoding (natural size) and before
    // rasterising (the size at the current raster scale).
    static constexpr int kMaxSpriteSide = 8192;
    static constexpr std::size_t kMaxSpriteBytes = std::size_t{160} << 20;

    explicit Assets(std::filesystem::path root);
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    const std::filesystem::path& Root() const { return _root; }

    // Attaching a device (or a new one) drops textures made for the previous device; sprites keep
    // their identity and get new textures when next used. nullptr detaches.
    void AttachDevice(std::shared_ptr<GraphicsDevice> device);
    bool HasDevice() const;
    // Screen pixels per reference pixel used to rasterise SVGs (window height / 1920 for the room).
    // Changing it re-rasterises loaded sprites lazily: on their next use while not playing, else at
    // the next Preload.
    void SetRasterScale(float scale);
    float RasterScale() const { return _rasterScale; }
    // Keeps rasterised SVGs in this folder across runs (see RasterCache); none by default.
    void SetRasterCache(const std::filesystem::path& dir);
    // Decodes these sprites' SVGs at `scale` on workers from now on, before there is a device to
    // make their textures (a start that knows its first pictures while its window opens): the next
    // Preload waits for them and, at that scale, takes those it asks for (the rest are dropped).
    // Pictures missing or broken are left to that Preload, which reports them as usual.
    void DecodeAhead(const std::vector<std::string>& spritePaths, float scale);
    // Whether decoding these ahead at `scale` would rasterise an SVG (one the raster cache lacks).
    bool RasterisesAhead(const std::vector<std::string>& spritePaths, float scale) const;

    // Sprites. LoadSprite throws AssetNotFound (missing) or std::runtime_error (unreadable, bad SVG).
    std::shared_ptr<Sprite> LoadSprite(const std::string& path);
    std::shared_ptr<Sprite> TryLoadSprite(const std::string& path); // nullptr when missing
    bool HasSprite(const std::string& path) const;
    // Reads and decodes the sprite's file as loading would, keeping nothing; throws what loading
    // would (AssetNotFound, a refused path, an unreadable or oversized picture). For validators.
    void CheckSprite(const std::string& path) const;
    // Loads and rasterises now, decoding on several threads; throws like LoadSprite.
    void Preload(const std::vector<std::string>& spritePaths);
    // As Preload, but the decoding runs on workers while the caller goes on; missing files throw
    // here, decoding problems at Finish.
    std::unique_ptr<PreloadTask> PreloadAsync(const std::vector<std::string>& spritePaths);
    // Makes textures for sprites that preloads in flight have finished decoding, until budgetMs
    // has passed (at least one when any is ready), so that Finish has little left to do in one frame.
    // Call once a frame; true while such work remains.
    bool MakeTextures(double budgetMs);
    // Makes sure the sprite has a texture for the current device and scale (rasterising if needed);
    // the renderer calls this before drawing. No-op without a device. While playing, a texture made
    // at an older raster scale is kept (no rasterising mid-play); Preload updates it.
    void EnsureTexture(Sprite& sprite);
    // While playing, rasterising a sprite is logged as a warning (it stalls the frame).
    void SetPlaying(bool playing) { _playing = playing; }
    // Headless runs draw only the frames a screenshot asks for: loading and Preload then read sizes
    // only, and a picture is rasterised when first drawn (no warning while playing).
    void SetRasterOnDemand(bool onDemand) { _onDemand = onDemand; }
    bool Playing() const { return _playing; }
    // A picture received as bytes (a download), not one of the asset files: PNG or JPEG only, at most
    // kMaxDecodedSide pixels a side. The sprite is named `name`, pivot at the centre, with a texture
    // when a device is attached (size only otherwise). None, with the reason in `error`, when the
    // bytes are no such picture.
    static constexpr int kMaxDecodedSide = 4096;
    std::shared_ptr<Sprite> DecodeImage(const std::string& bytes, const std::string& name, std::string* error = nullptr);
    // Sprite paths below folder ("" for all), sorted, without extension.
    std::vector<std::string> ListSprites(const std::string& folder = {}) const;

    // JSON documents, cached. Parse errors throw std::runtime_error "<file>: JSON parse error at
    // line L, column C (byte B): <reason>".
    std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);
    static nlohmann::json ParseJson(const std::string& text, const std::string& fileName);
    // A whole text file below the root (not cached).
    std::string ReadText(const std::string& path) const;

    // Files. FindFile tries <root>/<folder>/<path><ext> for each ext in order ("" = as given).
    std::optional<std::filesystem::path> FindFile(const std::string& folder, const std::string& path,
                                                  std::initializer_list<const char*> exts) const;
    // As FindFile; throws AssetNotFound "<kind> '<path>' not found (looked for ...)" when absent.
    std::filesystem::path ResolveFile(const std::string& kind, const std::string& folder, const std::string& path,
                                      std::initializer_list<const char*> exts) const;
    // Throws std::invalid_argument for paths that could leave the root.
    static void CheckPath(const std::string& path);

    // Other resource types. A loader resolves and loads one path (throwing AssetNotFound when
    // the file is missing); results are cached per type and path.
    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path)> loader) {
        _loaders[std::type_index(typeid(T))] = [loader = std::move(loader)](const std::string& p) {
            return std::static_pointer_cast<void>(loader(p));
        };
    }
    template <class T>
    bool HasLoader() const {
        return _loaders.count(std::type_index(typeid(T))) != 0;
    }
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), TypeLabel<T>(), path));
    }
    template <class T>
    std::shared_ptr<T> TryLoad(const std::string& path) {
        try {
            return Load<T>(path);
        } catch (const AssetNotFound&) {
            return nullptr;
        }
    }

    // Drops cached resources that only the cache holds; returns how many. Sprites still shown by
    // a renderer stay.
    int UnloadUnused();
    // Drops the named sprites that only the cache holds (their textures with them); returns how
    // many. Those still held (shown, or being rasterised) stay.
    int UnloadSprites(const std::vector<std::string>& paths);
    // Whether the sprite is in the cache (loaded, or being rasterised).
    bool IsSpriteCached(const std::string& path) const;
    // Cached resources of every type.
    int LoadedCount() const;

private:
    template <class T>
    static std::string TypeLabel() {
        return TypeName<T>();
    }
    struct SpriteFileInfo {
        std::filesystem::path file;
        bool svg = false;
        float scale = 0;     // raster scale of the current texture
        bool failed = false; // rasterising failed (logged once); retried by Preload
    };
    using Key = std::pair<std::type_index, std::string>;
    std::shared_ptr<void> LoadErased(std::type_index type, const std::string& label, const std::string& path);
    std::shared_ptr<Sprite> MakeSprite(const std::string& path, bool mustExist);
    std::unique_ptr<PreloadTask> StartPreload(const std::vector<std::string>& spritePaths, bool waited);
    struct Ahead;
    void WaitAhead(); // takes in what DecodeAhead's workers made
    // The SVG files of these sprites that DecodeAhead decodes (by sprite key), once each.
    std::vector<std::pair<std::string, std::filesystem::path>> AheadFiles(const std::vector<std::string>& spritePaths) const;
    static std::string SpriteKey(const std::string& path); // without a .svg/.png extension
    // The texture of a decoded picture (taken over); scale: what it was decoded at (default the
    // current one); prepared: what a worker already found out about the pixels.
    struct Prepared;
    void Rasterise(Sprite& sprite, SDL_Surface* decoded, std::optional<float> scale = std::nullopt,
                   const Prepared* prepared = nullptr);
    friend class PreloadTask;
    bool TextureCurrent(const Sprite& sprite) const;
    void WarnIfPlaying(const std::string& path, double ms) const;

    std::filesystem::path _root;
    std::shared_ptr<GraphicsDevice> _device;
    float _rasterScale = 1.0f;
    std::unique_ptr<RasterCache> _rasterCache;
    bool _playing = false;
    bool _onDemand = false;
    std::map<std::string, std::shared_ptr<Sprite>> _sprites;
    std::map<std::string, SpriteFileInfo> _spriteInfo;
    std::map<std::string, std::shared_ptr<const nlohmann::json>> _json;
    std::map<std::type_index, std::function<std::shared_ptr<void>(const std::string&)>> _loaders;
    std::map<Key, std::shared_ptr<void>> _others;
    std::vector<std::weak_ptr<PreloadTask::State>> _preloads; // in flight, for MakeTextures
    std::unique_ptr<SurfaceReleaser> _released; // frees the decoded pictures made textures
    std::unique_ptr<Ahead> _ahead;              // pictures decoded ahead of the first Preload
};

} // namespace Platform
