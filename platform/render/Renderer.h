#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "platform/assets/Sprite.h"
#include "platform/assets/Texture.h"
#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenRect.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Platform {

class Assets;
class Scene;
class Window;

struct RendererSettings {
    // Prefer an accelerated SDL renderer; the software renderer is the default (far less memory,
    // and it behaves the same with every video driver).
    bool accelerated = false;
    bool vsync = false;
};

// Draws a frame into an off-screen target of the window's size, then shows it in the window (if
// there is one). Keeping the frame in a target makes screenshots and pixel reads work the same
// windowed and headless, after the frame has been presented.
//
// All coordinates are screen pixels with the origin at the bottom-left, y up (ScreenRect);
// rotations are degrees counter-clockwise; colours multiply the texture (alpha included).
class Renderer {
    struct Uint8Color {
        unsigned char r, g, b, a;
    };

public:
    Renderer(Window& window, const RendererSettings& settings = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    const std::shared_ptr<GraphicsDevice>& Device() const { return _device; }
    SDL_Renderer* Raw() const { return _renderer; }
    // SDL's name of the backend ("software", "opengl", ...).
    std::string BackendName() const;
    int Width() const { return _width; }
    int Height() const { return _height; }

    // Starts a frame cleared to colour (follows window size changes).
    void BeginFrame(Color clear = {0, 0, 0, 1});
    // Shows the frame in the window. The frame stays readable until the next BeginFrame.
    void EndFrame();

    // dst is where the texture goes; pivot (normalised inside dst, (0,0) bottom-left) is the centre
    // of rotation. src (texture pixels, origin top-left as in the image) selects a part; empty = all.
    // Textures are treated as immutable: make a new one when the picture changes (rotated draws
    // may be cached by texture identity).
    void DrawTexture(const Texture& texture, const ScreenRect& dst, Color tint = {}, float rotation = 0,
                     Vec2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false,
                     const ScreenRect& src = {});
    // Draws the sprite's texture stretched over dst (a one-colour sprite unturned: a fill of dst).
    // Without a texture (not rasterised yet) it asks the attached assets to rasterise it; with no
    // assets attached nothing is drawn.
    void DrawSprite(Sprite& sprite, const ScreenRect& dst, Color tint = {}, float rotation = 0,
                    bool flipX = false, bool flipY = false);
    void FillRect(const ScreenRect& rect, Color color);

    // Clipping: each push intersects with the current clip; pop restores the previous one.
    void PushClip(const ScreenRect& rect);
    void PopClip();
    int ClipDepth() const { return static_cast<int>(_clips.size()); }

    // Static texture from a surface (UI text); the surface stays the caller's.
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface);

    // The sprite renderers of the scene seen through the camera, in draw order, clipped to the
    // camera's viewport. The letterbox bars keep the clear colour.
    void DrawSprites(const Scene& scene, const Camera& camera);

    // The bars beside (or above and below) a letterboxed view: the whole frame outside `keep` is
    // covered by the picture scaled to fill it, blurred and tinted (darkened). The blur is the
    // picture passed once through a small texture, redone only when the picture changes.
    void DrawBackdrop(Sprite& sprite, const ScreenRect& keep, Color tint);

    // Sprites are rasterised through these assets when first drawn (EnsureTexture). Not owned.
    void SetAssets(Assets* assets) { _assets = assets; }

    // The current frame as PNG; false (and a logged error) on failure.
    bool Screenshot(const std::string& path) const;
    // One pixel of the current frame (screen pixels, y up); transparent black outside.
    Color ReadPixel(int x, int y) const;

private:
    void DrawSpriteAt(Sprite& sprite, const ScreenRect& dst, Color tint, float rotation, Vec2 pivot, bool flipX,
                      bool flipY);
    void EnsureTarget();
    void ApplyClip();
    // The software backend rotates a texture through scratch surfaces on every draw. A picture
    // drawn at the same angle and size on consecutive frames is rotated once into a cached
    // texture and then copied plainly; entries unused for two frames are dropped.
    struct RotatedKey {
        std::uint64_t texture;
        float angle, w, h, pivotX, pivotY;
        int flip;
        int srcX, srcY, srcW, srcH;
        bool operator==(const RotatedKey&) const = default;
    };
    struct RotatedEntry {
        RotatedKey key;
        SDL_Texture* texture = nullptr; // none while only a candidate (seen once)
        long lastFrame = 0;
        float pivotX = 0, pivotY = 0;   // pivot inside the cached texture
        int width = 0, height = 0;
    };
    bool DrawRotatedCached(SDL_Texture* t, const RotatedKey& key, const void* srcRect, const void* dstRect,
                           const void* centre, Uint8Color tint);
    void DropRotated(bool all);

    Window& _window;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _headlessSurface = nullptr;
    SDL_Texture* _frame = nullptr;
    std::shared_ptr<GraphicsDevice> _device;
    Assets* _assets = nullptr;
    int _width = 0, _height = 0;
    std::vector<ScreenRect> _clips;
    bool _cacheRotations = false;
    long _frameNumber = 0;
    std::vector<RotatedEntry> _rotated;
    SDL_Texture* _backdrop = nullptr; // the blurred backdrop, small
    std::uint64_t _backdropSource = 0;
};

} // namespace Platform
