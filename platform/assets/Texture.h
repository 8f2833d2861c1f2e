#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Platform {

class Texture;

// A decoded picture made ready to become a texture off the main thread: converted to the frame's
// pixel format (the surface is replaced; nullptr when that fails) and looked at once, so the frame
// that makes its texture only copies the pixels. Safe on any thread.
struct TexturePixels {
    SDL_Surface* surface = nullptr;
    bool opaque = false;
};
TexturePixels PrepareTexturePixels(SDL_Surface* surface);

// The SDL renderer that textures belong to. The Renderer owns one and marks it lost before it
// destroys the SDL renderer; from then on textures only forget their handles, so a texture may
// safely outlive the window (assets caches, UI labels).
class GraphicsDevice : public std::enable_shared_from_this<GraphicsDevice> {
public:
    explicit GraphicsDevice(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    // Textures made as streaming ones, whose pixels the renderer can then read in place (the
    // software renderer keeps them in memory; see Renderer).
    void SetStreamingTextures(bool streaming) { _streaming = streaming; }
    bool Lost() const { return _renderer == nullptr; }
    // The renderer is about to go, and its textures with it (the spares below included).
    void Lose() {
        _renderer = nullptr;
        _spares.clear();
    }

    // A static texture with the surface's pixels (alpha-blended). The surface stays the caller's.
    // nullptr when the device is lost or SDL fails (logged). `opaque`: whether every pixel is, when
    // known already (TexturePixels); otherwise the pixels are looked at here.
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface, std::optional<bool> opaque = std::nullopt);

    // Large streaming textures let go of are kept, a few, and handed out again for a picture of the
    // same size: a room's backdrop then takes the last one's memory instead of SDL allocating and
    // clearing fresh pages (several milliseconds at 1080x1920) on the frame that makes it.
    static constexpr int kRecycledMinPixels = 512 * 512;
    static constexpr size_t kSpares = 2;
    // Spares are kept only once this is on: the start's own pictures (its loading screen) are
    // let go of for good.
    void SetRecycling(bool on) { _recycling = on; }
    // Takes a texture back (or destroys it when the spares are full or recycling is off).
    void Recycle(SDL_Texture* texture, int width, int height);
    // Makes a spare of that size ahead, when there is none and room for one (streaming textures
    // only): for a frame that has nothing else to do, so that the first picture of that size (the
    // next room's backdrop, frame-sized) need not wait for fresh memory.
    void Reserve(int width, int height);
    size_t SpareCount() const { return _spares.size(); }

private:
    struct Spare {
        SDL_Texture* texture;
        int width, height;
    };
    SDL_Texture* TakeSpare(int width, int height);

    SDL_Renderer* _renderer;
    bool _streaming = false;
    bool _recycling = false;
    std::vector<Spare> _spares; // oldest first
};

// An SDL texture with its pixel size; destroyed with the last reference.
class Texture {
public:
    Texture(std::shared_ptr<GraphicsDevice> device, SDL_Texture* texture, int width, int height);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // nullptr once the device is lost.
    SDL_Texture* Raw() const { return _device && !_device->Lost() ? _texture : nullptr; }
    const std::shared_ptr<GraphicsDevice>& Device() const { return _device; }
    // Unique for the life of the process (never reused, unlike the SDL pointer).
    std::uint64_t Id() const { return _id; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Every pixel fully opaque: drawn without blending when the tint is opaque (much cheaper).
    bool Opaque() const { return _opaque; }
    void SetOpaque(bool opaque) { _opaque = opaque; }
    // Given back to the device for reuse when destroyed, rather than destroyed.
    void SetRecyclable(bool recyclable) { _recyclable = recyclable; }

private:
    std::shared_ptr<GraphicsDevice> _device;
    SDL_Texture* _texture;
    int _width, _height;
    std::uint64_t _id;
    bool _opaque = false;
    bool _recyclable = false;
};

} // namespace Platform
