#pragma once
#include <cstdint>
#include <memory>
#include <optional>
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
struct SDL_Rect;

namespace Platform {

class Assets;
class RowBands;
class Scene;
class Window;

// Which SDL renderer draws. Gpu: the accelerated renderer where the display offers one (falls back
// to software otherwise). Software: SDL's software renderer straight into the window's pixels,
// without the OpenGL layer SDL would otherwise hide under it (far less memory and start-up).
// Auto: Gpu on real graphics hardware, Software on SDL's off-screen and dummy displays and where
// the accelerated renderer turns out to be a software OpenGL (as under Xvfb). Headless always
// draws in software.
enum class RenderPath { Software, Gpu, Auto };

struct RendererSettings {
    RenderPath path = RenderPath::Software;
    bool vsync = false;
    // Off: every frame drawn whole by SDL, without composited layers or drawing in memory (a
    // reference to compare those with).
    bool reuseLayers = true;
};

// Draws a frame into an off-screen target of the window's size, then shows it in the window (if
// there is one); the software renderer in a window draws straight into the window's pixels, which
// keep the frame. Screenshots and pixel reads work the same windowed and headless, after the frame
// has been presented.
//
// Draw calls are recorded and carried out at EndFrame (or when pixels are read). A frame that
// records exactly what the target already holds is not drawn again, nor presented; the part of a
// frame that stayed the same as the previous one (a room's static layers under a moving piece or
// a fade) is kept composited in a texture and copied in one piece.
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
    // The path that actually runs (Gpu only when an accelerated renderer was created).
    RenderPath Path() const { return _path; }
    // What runs, for the log: "software", or "gpu (opengl: <the GL renderer>)".
    std::string Description() const;
    int Width() const { return _width; }
    int Height() const { return _height; }

    // Starts a frame cleared to colour (follows window size changes).
    void BeginFrame(Color clear = {0, 0, 0, 1});
    // Draws what was recorded and shows it in the window; true when something was drawn or
    // presented (false: the frame equalled the one shown, and the window needed nothing). The frame
    // stays readable until the next BeginFrame.
    bool EndFrame();
    // The next frame is drawn and presented even if it equals the last (window exposed, device reset).
    void Invalidate() { _shownValid = false; }
    // Whether a frame equal to the last one makes, meanwhile, what the first composited frame will
    // need (on by default). Off while frames follow each other as fast as they can (a start):
    // there an unchanged frame has no spare time to give.
    void SetPrepareWhileIdle(bool on) { _prepareWhileIdle = on; }
    // Frames drawn (not skipped as unchanged) since start; for tests and benchmarks.
    long DrawnFrames() const { return _drawnFrames; }
    // Whether the last drawn frame reused the composited layers of the frame before.
    bool LastFrameReusedLayers() const { return _reusedLayers; }
    // Whether the last drawn frame drew what follows those layers in memory (software path).
    bool LastFrameComposedInMemory() const { return _composed; }
    // Whether the last drawn frame made new layers in memory, without SDL drawing or reading them.
    bool LastFrameMadeLayersInMemory() const { return _layersInMemory; }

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
    // Fills outer except hole, in at most four bands that do not overlap, so a translucent plate
    // stays even. The hole's edges are rounded to whole pixels (draw into the rounded hole, as
    // RoundOut gives it, to meet the plate without a seam).
    void FillFrame(const ScreenRect& outer, const ScreenRect& hole, Color color);
    static ScreenRect RoundOut(const ScreenRect& rect);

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
    bool Screenshot(const std::string& path);
    // One pixel of the current frame (screen pixels, y up); transparent black outside.
    Color ReadPixel(int x, int y);

    // One recorded SDL call, in SDL's window coordinates (y down).
    struct Command {
        enum class Kind : unsigned char { Clear, Copy, Fill, Clip } kind = Kind::Clear;
        SDL_Texture* texture = nullptr; // valid for the frame only; compared by id
        std::uint64_t textureId = 0;
        bool blend = false;
        bool opaque = false; // the texture's pixels are all opaque
        bool hasSrc = false;
        int flip = 0;
        Uint8Color color{0, 0, 0, 0}; // tint or fill colour
        float x = 0, y = 0, w = 0, h = 0;   // destination, fill or clip (clip w < 0: none)
        int srcX = 0, srcY = 0, srcW = 0, srcH = 0;
        float angle = 0, centreX = 0, centreY = 0;
        bool operator==(const Command& o) const;
    };

private:
    void Record(const Command& c);
    // Carries out the recorded commands not yet drawn (pixel reads in the middle of a frame).
    void Flush();
    void Execute(size_t from, size_t to);
    void Run(const Command& c);
    // The frame from the composited layers when they match its start; false when they do not.
    bool DrawFromLayers();
    // Software path: how far the commands from `from` on can be drawn in memory over the layers,
    // and are worth it (from itself when not); clip: the clip in force there, updated to the end.
    size_t ComposableRun(size_t from, std::optional<SDL_Rect>& clip) const;
    // Whether one command (under clip) can be drawn in memory exactly as SDL draws it; adds to slow
    // the area SDL draws slowly (blended fills, tinted or scaled copies).
    bool Composable(const Command& c, const std::optional<SDL_Rect>& clip, double& slow) const;
    // Software path: the layers (commands [0, end), a clear first) drawn in memory into their copy
    // there, when all of them can be; false (nothing drawn) when not. defer: left pending, to be
    // drawn with the frame over them (ComposeLayers) or by FinishLayers, where that can be.
    bool ComposeLayersFromClear(size_t end, bool defer);
    // Pending layers drawn (in memory, or by SDL if that fails); false when there are none to show.
    bool FinishLayers();
    // A turned copy drawn by SDL onto the frame's pixels in memory (ARGB8888, pitch bytes a row)
    // where it covers them, under clip.
    bool TurnInPlace(const Command& c, const std::optional<SDL_Rect>& clip, unsigned char* pixels, int pitch);
    // The frame-sized textures, made when missing (false when SDL cannot).
    bool EnsureLayerCopy();
    bool EnsureLayers();
    bool EnsureShaded();
    // SDL draws the frame's first n commands into the layers' target (the copy in memory is then stale).
    bool DrawLayersInSdl(size_t n);
    // The layers (or, fromClear, the frame's clear colour) and commands [from, to) drawn in memory
    // and copied into the frame; false when that could not be done (nothing drawn then).
    bool ComposeLayers(size_t from, size_t to, std::optional<SDL_Rect> clip, bool fromClear = false);
    // Software path, the layers not serving: the frame drawn in memory from its clear colour where
    // that is worth it; false when not (nothing drawn then).
    bool DrawFromClear();
    void UpdateLayers();
    void PrepareWhileIdle();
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
        float fracX, fracY; // where in its pixel the rectangle starts
        bool operator==(const RotatedKey&) const = default;
    };
    struct RotatedEntry {
        RotatedKey key;
        SDL_Texture* texture = nullptr; // none while only a candidate (seen once)
        long lastFrame = 0;
        float pivotX = 0, pivotY = 0;   // pivot inside the cached texture
        int width = 0, height = 0;
    };
    bool DrawRotatedCached(SDL_Texture* t, const RotatedKey& key, bool opaque, const void* srcRect,
                           const void* dstRect, const void* centre, Uint8Color tint);
    void SetTarget(SDL_Texture* target);
    void ApplyRunClip();
    // SDL draws the frame's commands from `from` on, under the clip in force there (none: the whole target).
    void RunRest(size_t from, const std::optional<SDL_Rect>& clip);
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
    RenderPath _path = RenderPath::Software;
    bool _direct = false; // drawing straight into the window (software, windowed): no _frame
    bool _sized = false;
    long _frameNumber = 0;
    std::vector<RotatedEntry> _rotated;
    std::string _glRenderer;
    std::vector<Command> _commands;   // this frame so far
    std::vector<std::shared_ptr<Texture>> _keepAlive; // sprite textures this frame draws
    SDL_Texture* _runTarget = nullptr; // where commands are being carried out
    struct PixelRect {
        int x, y, w, h;
    };
    std::optional<PixelRect> _runClip;

    std::vector<Command> _shown;      // what the target holds
    bool _shownValid = false;
    size_t _executed = 0;             // commands of this frame already drawn
    // The stable start of recent frames, drawn into a texture of the frame's size.
    SDL_Texture* _layers = nullptr;
    std::vector<Command> _layerCommands;
    // The layers' pixels in memory (a streaming texture, so SDL can also copy it): drawn there, or
    // read back from _layers when SDL drew them and a frame first draws over them in memory.
    SDL_Texture* _layerCopy = nullptr;
    bool _layerPixelsRead = false;           // _layerCopy holds the current layers (or will: pending)
    bool _layersPending = false;             // this frame's new layers not drawn into _layerCopy yet
    SDL_Texture* _shaded = nullptr;          // the layers tinted, streamed each frame of a fade
    bool _reusedLayers = false;
    bool _composeInMemory = false; // software path with texture pixels readable in place
    std::unique_ptr<RowBands> _rowBands; // draws the frame in memory in bands at the same time
    bool _composed = false;
    bool _layersInMemory = false;
    bool _reuseLayers = true;
    bool _prepareWhileIdle = true;
    long _drawnFrames = 0;
    SDL_Texture* _backdrop = nullptr; // the blurred backdrop, small
    std::uint64_t _backdropSource = 0;
    static constexpr std::uint64_t kBackdropIdBit = 1ull << 63;
};

} // namespace Platform
