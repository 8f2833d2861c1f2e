#include "platform/render/Renderer.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"
#include "platform/render/DisplayProbe.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/PixelRows.h"
#include "platform/render/RowBands.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"

namespace Platform {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// A span's edges within a thousandth of a pixel of a whole pixel (the float rounding of the
// world-to-screen arithmetic) put on it. SDL's software renderer truncates rectangles to whole
// pixels: a backdrop 1079.9999 wide would lose its last column and turn a plain copy into a
// bilinear stretch of the whole picture, several times as slow.
void SnapSpan(float& start, float& length) {
    auto snap = [](float v) {
        const float whole = std::round(v);
        return std::fabs(v - whole) < 1e-3f ? whole : v;
    };
    const float end = start + length, a = snap(start), b = snap(end);
    // Whole edges give a whole length (the sum may hide that the length itself is not).
    if (a != std::round(a) && b != std::round(b)) return;
    start = a;
    length = b - a;
}

// The box a picture turned by angle about c (inside its rectangle d) covers, with a margin, and
// where c falls in it. SDL places a turned picture at whole pixels from where its rectangle starts:
// c gets the same fraction inside the box as on the screen, so that the picture turned in the box
// and then copied at whole pixels lands on the pixels it would have turned straight onto.
struct TurnedBox {
    int width = 0, height = 0;
    float pivotX = 0, pivotY = 0;
};
TurnedBox TurnedBoxOf(float angle, const SDL_FRect& d, const SDL_FPoint& c) {
    const float rad = angle * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 p : {Vec2{-c.x, -c.y}, Vec2{d.w - c.x, -c.y}, Vec2{d.w - c.x, d.h - c.y}, Vec2{-c.x, d.h - c.y}}) {
        const float x = p.x * cs - p.y * sn, y = p.x * sn + p.y * cs;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    const int pad = 2;
    TurnedBox box;
    box.width = static_cast<int>(std::ceil(maxX - minX)) + 2 * pad + 1;
    box.height = static_cast<int>(std::ceil(maxY - minY)) + 2 * pad + 1;
    box.pivotX = std::floor(-minX + pad - c.x) + (d.x - std::floor(d.x)) + c.x;
    box.pivotY = std::floor(-minY + pad - c.y) + (d.y - std::floor(d.y)) + c.y;
    return box;
}

// The OpenGL implementation's name, while the renderer's context is current ("" without OpenGL).
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get || !SDL_GL_GetCurrentContext()) return {};
    const unsigned char* name = get(0x1F01); // GL_RENDERER
    return name ? reinterpret_cast<const char*>(name) : "";
}

// OpenGL drawn by the CPU (Mesa's llvmpipe and softpipe, other software rasterisers).
bool SoftwareGl(const std::string& name) {
    for (const char* s : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (name.find(s) != std::string::npos) return true;
    return false;
}

} // namespace

namespace {
// Whether a locked streaming texture shows the pixels it holds (SDL's software renderer hands out
// its own copy of them; a GPU renderer hands out a blank buffer to fill).
bool StreamingPixelsReadable(SDL_Renderer* renderer) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 2, 1);
    if (!t) return false;
    const Uint32 pixels[2] = {0x80123456u, 0xff654321u};
    bool same = false;
    void* locked = nullptr;
    int pitch = 0;
    if (SDL_UpdateTexture(t, nullptr, pixels, sizeof pixels) == 0 && SDL_LockTexture(t, nullptr, &locked, &pitch) == 0) {
        same = std::memcmp(locked, pixels, sizeof pixels) == 0;
        SDL_UnlockTexture(t);
    }
    SDL_DestroyTexture(t);
    return same;
}
} // namespace

Renderer::Renderer(Window& window, const RendererSettings& settings) : _window(window) {
    if (window.Headless()) {
        _headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (_headlessSurface) _renderer = SDL_CreateSoftwareRenderer(_headlessSurface);
    } else {
        Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        // Off-screen and dummy windows have no graphics card behind them; asking for one there only
        // loads a software OpenGL (tens of megabytes and a pool of threads) for nothing.
        const char* driver = SDL_GetCurrentVideoDriver();
        const std::string videoDriver = driver ? driver : "";
        // An X server without direct rendering (Xvfb, VNC) only has Mesa's software OpenGL: the
        // same pictures as the software renderer, for far more memory, threads and time.
        const bool virtualDisplay = videoDriver == "offscreen" || videoDriver == "dummy" ||
                                    (settings.path == RenderPath::Auto && X11DirectRendering(window.Raw()) == false);
        if (settings.path == RenderPath::Gpu || (settings.path == RenderPath::Auto && !virtualDisplay)) {
            _renderer = SDL_CreateRenderer(window.Raw(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
            if (!_renderer && settings.path == RenderPath::Gpu)
                Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "); drawing in software");
            if (_renderer) _glRenderer = GlRendererName();
            if (_renderer && settings.path == RenderPath::Auto && SoftwareGl(_glRenderer)) {
                SDL_DestroyRenderer(_renderer);
                _renderer = nullptr;
                _glRenderer.clear();
            }
        }
        if (!_renderer) {
            // Without this SDL wraps the window's pixels in a texture drawn through (software) OpenGL.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            _renderer = SDL_CreateRenderer(window.Raw(), -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!_renderer) {
        std::string err = SDL_GetError();
        if (_headlessSurface) SDL_FreeSurface(_headlessSurface);
        throw std::runtime_error("Cannot create the renderer: " + err);
    }
    _device = std::make_shared<GraphicsDevice>(_renderer);
    _cacheRotations = BackendName() == "software";
    _path = _cacheRotations ? RenderPath::Software : RenderPath::Gpu;
    _direct = !window.Headless() && _path == RenderPath::Software;
    _reuseLayers = settings.reuseLayers;
    _composeInMemory = _reuseLayers && _path == RenderPath::Software && StreamingPixelsReadable(_renderer);
    _device->SetStreamingTextures(_composeInMemory);
    if (_composeInMemory && RowBands::DefaultThreads() > 1) _rowBands = std::make_unique<RowBands>();
    EnsureTarget();
    BeginFrame();
}

Renderer::~Renderer() {
    _device->Lose(); // textures held elsewhere now just forget their handles
    DropRotated(true);
    if (_layers) SDL_DestroyTexture(_layers);
    if (_layerCopy) SDL_DestroyTexture(_layerCopy);
    if (_shaded) SDL_DestroyTexture(_shaded);
    if (_backdrop) SDL_DestroyTexture(_backdrop);
    if (_frame) SDL_DestroyTexture(_frame);
    SDL_DestroyRenderer(_renderer);
    if (_headlessSurface) SDL_FreeSurface(_headlessSurface);
}

std::string Renderer::BackendName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0) return {};
    return info.name ? info.name : "";
}

std::string Renderer::Description() const {
    if (_path == RenderPath::Software) return "software";
    std::string d = "gpu (" + BackendName();
    if (!_glRenderer.empty()) d += ": " + _glRenderer;
    return d + ")";
}

void Renderer::EnsureTarget() {
    int w = std::max(1, _window.Width()), h = std::max(1, _window.Height()); // minimised windows report 0
    if (_sized && w == _width && h == _height) return;
    SDL_SetRenderTarget(_renderer, nullptr);
    if (_frame) SDL_DestroyTexture(_frame);
    if (_layers) SDL_DestroyTexture(_layers);
    if (_layerCopy) SDL_DestroyTexture(_layerCopy);
    if (_shaded) SDL_DestroyTexture(_shaded);
    _frame = _layers = _layerCopy = _shaded = nullptr;
    _layerCommands.clear();
    _layerPixelsRead = _layersPending = false;
    _shownValid = false;
    _width = w;
    _height = h;
    _sized = true;
    // The software renderer draws into the window's own pixels, which keep the frame after it is
    // shown: no target of our own, and no copy of it into the window.
    if (_direct) return;
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_frame) throw std::runtime_error(std::string("Cannot create the frame target: ") + SDL_GetError());
    SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
}

bool Renderer::Command::operator==(const Command& o) const {
    return kind == o.kind && textureId == o.textureId && blend == o.blend && hasSrc == o.hasSrc && flip == o.flip &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           x == o.x && y == o.y && w == o.w && h == o.h && srcX == o.srcX && srcY == o.srcY && srcW == o.srcW &&
           srcH == o.srcH && angle == o.angle && centreX == o.centreX && centreY == o.centreY;
}

void Renderer::Record(const Command& c) { _commands.push_back(c); }

void Renderer::BeginFrame(Color clear) {
    EnsureTarget();
    _commands.clear();
    _keepAlive.clear();
    _executed = 0;
    _clips.clear();
    Command c;
    c.kind = Command::Kind::Clear;
    c.color = {ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
    Record(c);
}

void Renderer::SetTarget(SDL_Texture* target) {
    _runTarget = target;
    SDL_SetRenderTarget(_renderer, target);
    _runClip.reset();
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void Renderer::RunRest(size_t from, const std::optional<SDL_Rect>& clip) {
    if (clip) {
        _runClip = PixelRect{clip->x, clip->y, clip->w, clip->h};
        ApplyRunClip();
    }
    for (size_t i = from; i < _commands.size(); ++i) Run(_commands[i]);
}

void Renderer::ApplyRunClip() {
    if (!_runClip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect r{_runClip->x, _runClip->y, _runClip->w, _runClip->h};
    SDL_RenderSetClipRect(_renderer, &r);
}

void Renderer::Run(const Command& c) {
    switch (c.kind) {
    case Command::Kind::Clear:
        _runClip.reset();
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_RenderClear(_renderer);
        return;
    case Command::Kind::Clip:
        if (c.w < 0) {
            _runClip.reset();
            SDL_RenderSetClipRect(_renderer, nullptr);
        } else {
            _runClip = PixelRect{static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w), static_cast<int>(c.h)};
            ApplyRunClip();
        }
        return;
    case Command::Kind::Fill: {
        SDL_SetRenderDrawBlendMode(_renderer, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, c.color.r, c.color.g, c.color.b, c.color.a);
        SDL_FRect r{c.x, c.y, c.w, c.h};
        SDL_RenderFillRectF(_renderer, &r);
        return;
    }
    case Command::Kind::Copy: {
        SDL_Texture* t = c.texture;
        SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(t, c.color.a);
        SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_FRect d{c.x, c.y, c.w, c.h};
        SDL_Rect s{c.srcX, c.srcY, c.srcW, c.srcH};
        const SDL_Rect* srcRect = c.hasSrc ? &s : nullptr;
        // The software backend's rotating path copies through scratch surfaces; keep plain copies plain.
        if (c.angle == 0 && c.flip == 0) {
            SDL_RenderCopyF(_renderer, t, srcRect, &d);
            return;
        }
        SDL_FPoint centre{c.centreX, c.centreY};
        // Turned by other than right angles, SDL's software path replaces the corners of the turned
        // box with transparent black unless it blends.
        if (!c.blend && std::fmod(c.angle, 90.0f) != 0) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (_cacheRotations) {
            RotatedKey key{c.textureId, c.angle, d.w, d.h, centre.x, centre.y, c.flip, s.x, s.y, s.w, s.h,
                           d.x - std::floor(d.x), d.y - std::floor(d.y)};
            if (!c.hasSrc) key.srcX = key.srcY = key.srcW = key.srcH = 0;
            if (DrawRotatedCached(t, key, c.opaque, srcRect, &d, &centre, c.color)) return;
        }
        SDL_RenderCopyExF(_renderer, t, srcRect, &d, c.angle, &centre, static_cast<SDL_RendererFlip>(c.flip));
        return;
    }
    }
}

void Renderer::Execute(size_t from, size_t to) {
    if (from == 0) {
        // A new picture in this target: rotations unused for two drawn frames are dropped.
        ++_frameNumber;
        DropRotated(false);
    }
    for (size_t i = from; i < to; ++i) Run(_commands[i]);
}

void Renderer::Flush() {
    if (_executed >= _commands.size()) return;
    if (_executed == 0) SetTarget(_frame);
    Execute(_executed, _commands.size());
    _executed = _commands.size();
    _shownValid = false;
}

namespace {
// Rough cost of drawing a run of commands, in full-frame copies.
double Cost(const std::vector<Renderer::Command>& commands, size_t n, int width, int height) {
    double area = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto& c = commands[i];
        if (c.kind == Renderer::Command::Kind::Clear) area += 1.0 * width * height;
        else if (c.kind == Renderer::Command::Kind::Fill) area += std::abs(c.w * c.h) * (c.blend ? 2 : 1);
        else if (c.kind == Renderer::Command::Kind::Copy)
            area += std::abs(c.w * c.h) * (c.blend ? 2 : 1) * (c.angle != 0 || c.flip ? 2 : 1);
    }
    return area / (static_cast<double>(width) * height);
}

// A command's rectangle in whole pixels, as SDL's software renderer takes it (truncated).
SDL_Rect PixelsOf(const Renderer::Command& c) {
    return {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w), static_cast<int>(c.h)};
}
// The clip in force after a clip command (none: the whole target).
void FollowClip(const Renderer::Command& c, std::optional<SDL_Rect>& clip) {
    if (c.w < 0) clip.reset();
    else clip = PixelsOf(c);
}
// Whether the command's rectangle covers all of region.
bool Covers(const Renderer::Command& c, const SDL_Rect& region) {
    return c.x <= region.x && c.y <= region.y && c.x + c.w >= region.x + region.w && c.y + c.h >= region.y + region.h;
}
} // namespace

bool Renderer::DrawFromLayers() {
    size_t n = _layerCommands.size();
    if ((!_layers && !_layerPixelsRead) || n == 0 || _commands.size() < n || !std::equal(_layerCommands.begin(), _layerCommands.end(), _commands.begin()))
        return false;
    SetTarget(_frame);
    ++_frameNumber;
    DropRotated(false);
    // The clip in force where the layers end.
    std::optional<SDL_Rect> clip;
    for (size_t i = n; i-- > 0;) {
        const Command& c = _commands[i];
        if (c.kind == Command::Kind::Clear) break;
        if (c.kind == Command::Kind::Clip) {
            if (c.w >= 0) clip = PixelsOf(c);
            break;
        }
    }
    SDL_Rect whole{0, 0, _width, _height};
    SDL_Rect area = clip ? *clip : whole;
    if (_layers) {
        SDL_SetTextureBlendMode(_layers, SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(_layers, 255);
    }
    size_t next = n;
    if (_path == RenderPath::Software) {
        // What follows the layers and costs SDL's generic per-pixel loops (fills over large areas,
        // tinted or scaled copies) is drawn into a copy of the layers in memory where it can be.
        size_t composed = n;
        std::optional<SDL_Rect> at = clip;
        if (_composeInMemory) {
            composed = ComposableRun(n, at);
            if (composed > n && !ComposeLayers(n, composed, clip)) composed = n, at = clip;
        }
        _composed = composed > n;
        // The layers' copy in memory is theirs whenever it is current (drawn there, or read back).
        if (composed == n && FinishLayers())
            SDL_RenderCopy(_renderer, _layerPixelsRead ? _layerCopy : _layers, nullptr, nullptr);
        next = composed;
        clip = at;
    } else {
        // A black blended fill over all that may be drawn next (a fade) darkens the layers as they
        // are copied instead of blending a second full picture.
        Uint8 shade = 255;
        if (next < _commands.size()) {
            const Command& c = _commands[next];
            if (c.kind == Command::Kind::Fill && c.blend && c.color.r == 0 && c.color.g == 0 && c.color.b == 0 &&
                Covers(c, area)) {
                shade = static_cast<Uint8>(255 - c.color.a);
                ++next;
            }
        }
        SDL_SetTextureColorMod(_layers, 255, 255, 255);
        if (shade == 255) {
            SDL_RenderCopy(_renderer, _layers, nullptr, nullptr);
        } else {
            // Outside the darkened area as it is (the letterbox bars), inside shaded.
            SDL_Rect bands[4] = {{0, 0, _width, area.y},
                                 {0, area.y + area.h, _width, _height - area.y - area.h},
                                 {0, area.y, area.x, area.h},
                                 {area.x + area.w, area.y, _width - area.x - area.w, area.h}};
            for (const SDL_Rect& b : bands)
                if (b.w > 0 && b.h > 0) SDL_RenderCopy(_renderer, _layers, &b, &b);
            SDL_SetTextureColorMod(_layers, shade, shade, shade);
            SDL_RenderCopy(_renderer, _layers, &area, &area);
        }
    }
    RunRest(next, clip);
    return true;
}

namespace {
bool Whole(float v) { return v == std::floor(v); }
} // namespace

bool Renderer::Composable(const Command& c, const std::optional<SDL_Rect>& clip, double& slow) const {
    const double frame = static_cast<double>(_width) * _height;
    const double area = std::abs(static_cast<double>(c.w) * c.h);
    if (c.kind == Command::Kind::Fill) {
        // Whole pixels, or over all the clip lets through: no rounding of SDL's to follow.
        SDL_Rect region = clip.value_or(SDL_Rect{0, 0, _width, _height});
        if (!Covers(c, region) && !(Whole(c.x) && Whole(c.y) && Whole(c.w) && Whole(c.h))) return false;
        if (c.blend) slow += std::min(area, frame);
        return true;
    }
    if (c.kind != Command::Kind::Copy || c.angle != 0 || !c.texture) return false;
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (SDL_QueryTexture(c.texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING ||
        format != SDL_PIXELFORMAT_ARGB8888)
        return false;
    // Unturned, SDL mirrors the (scaled) picture in place, also where it reaches off the frame;
    // mirrored parts of pictures are left to SDL.
    if (c.flip != 0 && c.hasSrc) return false;
    const int sw = c.hasSrc ? c.srcW : w, sh = c.hasSrc ? c.srcH : h;
    const bool tinted = c.color.r != 255 || c.color.g != 255 || c.color.b != 255 || c.color.a != 255;
    if (tinted || static_cast<int>(c.w) != sw || static_cast<int>(c.h) != sh) slow += std::min(area, frame);
    return true;
}

size_t Renderer::ComposableRun(size_t from, std::optional<SDL_Rect>& clip) const {
    // Worth it only for work SDL does slowly: blended fills and tinted or scaled copies over, in
    // all, a good part of the frame (the copy of the layers in memory costs about one frame copy).
    const double frame = static_cast<double>(_width) * _height;
    double slow = 0;
    size_t end = from;
    std::optional<SDL_Rect> at = clip, atEnd = clip;
    for (size_t i = from; i < _commands.size(); ++i) {
        const Command& c = _commands[i];
        if (c.kind == Command::Kind::Clip) {
            FollowClip(c, at);
            continue;
        }
        if (c.kind == Command::Kind::Clear || !Composable(c, at, slow)) break;
        end = i + 1;
        atEnd = at;
    }
    if (slow < 0.25 * frame) return from;
    clip = atEnd;
    return end;
}

namespace {
// One command of a run drawn in memory, ready to be applied a row at a time.
struct MemoryOp {
    SDL_Rect area{};            // what it covers, clipped (frame pixels)
    bool fill = false;
    size_t stages = 0, stageCount = 0; // fills over the same area, one after the other
    bool blend = false;
    // Copies: the source picture, its part, where it goes, and how it is tinted.
    SDL_Texture* texture = nullptr;
    const Uint8* pixels = nullptr;
    int pitch = 0;
    int sx = 0, sy = 0, sw = 0, sh = 0;
    SDL_Rect dst{};
    Uint8 mod[4]{};             // the copy's colour and alpha: B, G, R, A
    bool scaled = false;
    bool plain = false;         // an unblended, untinted one-to-one copy: the source's bytes
    bool flipX = false, flipY = false; // mirrored in place, after scaling (as SDL does)
    size_t columns = 0;         // scaled: where its columns start in the tables
    int firstColumn = 0, lastColumn = 0; // scaled: the source columns it reads

    const Uint32* SourceRow(int y) const {
        return reinterpret_cast<const Uint32*>(pixels + static_cast<size_t>(pitch) * static_cast<size_t>(sy + y)) + sx;
    }
    // Whether it replaces all of row y whatever lay under it.
    bool Replaces(int y, int width) const {
        return !fill && !blend && area.x == 0 && area.w == width && y >= area.y && y < area.y + area.h;
    }
};

// A run of commands as row operations; the textures they read stay locked while it lives.
class MemoryOps {
public:
    MemoryOps(int width, int height) : _width(width), _height(height) {}
    ~MemoryOps() {
        for (const MemoryOp& op : _ops)
            if (op.texture) SDL_UnlockTexture(op.texture);
    }
    MemoryOps(const MemoryOps&) = delete;
    MemoryOps& operator=(const MemoryOps&) = delete;

    // Commands [from, to), clip in force at from; false when a texture could not be read.
    bool Add(const std::vector<Renderer::Command>& commands, size_t from, size_t to, std::optional<SDL_Rect> clip);
    // Rows [first, end) of out (pitch bytes a row): each starts as base's row (basePitch 0: the same
    // row for all; base out itself: drawn over in place), then every operation on it while it is in
    // the cache.
    void Draw(Uint8* out, size_t pitch, const Uint8* base, size_t basePitch, int first, int end) const;

private:
    int _width, _height;
    std::vector<MemoryOp> _ops;
    std::vector<PixelRows::FillStage> _stages;
    // Per scaled copy's column: the first of the two source columns it mixes (from the op's first
    // column) and the weight of the second (of 256, per byte).
    std::vector<int> _columns;
    std::vector<Uint16> _weights;
};

bool MemoryOps::Add(const std::vector<Renderer::Command>& commands, size_t from, size_t to, std::optional<SDL_Rect> clip) {
    using Command = Renderer::Command;
    const SDL_Rect whole{0, 0, _width, _height};
    for (size_t i = from; i < to; ++i) {
        const Command& c = commands[i];
        if (c.kind == Command::Kind::Clip) {
            FollowClip(c, clip);
            continue;
        }
        SDL_Rect region = whole;
        if (clip && !SDL_IntersectRect(&*clip, &whole, &region)) continue;
        MemoryOp op;
        op.blend = c.blend;
        if (c.kind == Command::Kind::Fill) {
            SDL_Rect r = Covers(c, region) ? region : PixelsOf(c);
            if (!SDL_IntersectRect(&r, &region, &op.area)) continue;
            const Uint8 colour[4] = {c.color.b, c.color.g, c.color.r, c.color.a};
            // Fills over the same area as the one before are applied with it, in one pass.
            if (!_ops.empty() && _ops.back().fill && SDL_RectEquals(&_ops.back().area, &op.area)) {
                _stages.push_back(PixelRows::FillStage::Of(colour, c.blend));
                ++_ops.back().stageCount;
                continue;
            }
            op.fill = true;
            op.stages = _stages.size();
            op.stageCount = 1;
            _stages.push_back(PixelRows::FillStage::Of(colour, c.blend));
            _ops.push_back(op);
            continue;
        }
        int texW = 0, texH = 0;
        SDL_QueryTexture(c.texture, nullptr, nullptr, &texW, &texH);
        op.sx = c.hasSrc ? c.srcX : 0;
        op.sy = c.hasSrc ? c.srcY : 0;
        op.sw = c.hasSrc ? c.srcW : texW;
        op.sh = c.hasSrc ? c.srcH : texH;
        op.dst = PixelsOf(c);
        if (op.sw <= 0 || op.sh <= 0 || op.dst.w <= 0 || op.dst.h <= 0 || !SDL_IntersectRect(&op.dst, &region, &op.area))
            continue;
        void* pixels = nullptr;
        if (SDL_LockTexture(c.texture, nullptr, &pixels, &op.pitch) != 0) return false;
        op.texture = c.texture;
        op.pixels = static_cast<const Uint8*>(pixels);
        op.mod[0] = c.color.b;
        op.mod[1] = c.color.g;
        op.mod[2] = c.color.r;
        op.mod[3] = c.color.a;
        op.flipX = (c.flip & SDL_FLIP_HORIZONTAL) != 0;
        op.flipY = (c.flip & SDL_FLIP_VERTICAL) != 0;
        op.scaled = op.dst.w != op.sw || op.dst.h != op.sh;
        op.plain = !op.scaled && !op.blend && !op.flipX && c.color.r == 255 && c.color.g == 255 && c.color.b == 255 &&
                   c.color.a == 255;
        if (op.scaled) {
            // Bilinear, as the textures' linear scale mode asks: per column of the area, the first
            // of the two source columns it mixes and the weight of the second (of 256, per byte).
            op.columns = _columns.size();
            int lowest = op.sw, highest = 0;
            for (int x = 0; x < op.area.w; ++x) {
                int at = op.area.x - op.dst.x + x;
                if (op.flipX) at = op.dst.w - 1 - at;
                const float f = std::max(0.0f, (at + 0.5f) * op.sw / op.dst.w - 0.5f);
                const int x0 = std::min(static_cast<int>(f), op.sw - 1);
                const auto w = static_cast<Uint16>(x0 + 1 < op.sw ? (f - x0) * 256 : 0);
                _columns.push_back(x0);
                lowest = std::min(lowest, x0);
                highest = std::max(highest, x0);
                for (int k = 0; k < 4; ++k) _weights.push_back(w);
            }
            op.firstColumn = lowest;
            op.lastColumn = std::min(highest + 1, op.sw - 1);
            for (size_t x = op.columns; x < _columns.size(); ++x) _columns[x] -= op.firstColumn;
        }
        _ops.push_back(op);
    }
    return true;
}

void MemoryOps::Draw(Uint8* out, size_t pitch, const Uint8* base, size_t basePitch, int firstRow, int endRow) const {
    const size_t rowBytes = static_cast<size_t>(_width) * 4;
    std::vector<Uint32> mixed, left, right;
    std::vector<Uint16> rowWeights;
    for (int y = firstRow; y < endRow; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(out + pitch * static_cast<size_t>(y));
        const auto* under = reinterpret_cast<const Uint32*>(base + basePitch * static_cast<size_t>(y));
        size_t first = 0;
        if (!_ops.empty() && _ops[0].fill && _ops[0].area.x == 0 && _ops[0].area.w == _width && y >= _ops[0].area.y &&
            y < _ops[0].area.y + _ops[0].area.h) {
            // A fill across the whole row (a fade): the row under it goes through it on its way in.
            PixelRows::Fill(row, under, _width, _stages.data() + _ops[0].stages, _ops[0].stageCount);
            first = 1;
        } else if (row != under && (_ops.empty() || !_ops[0].Replaces(y, _width))) {
            std::memcpy(row, under, rowBytes);
        }
        for (size_t i = first; i < _ops.size(); ++i) {
            const MemoryOp& op = _ops[i];
            if (y < op.area.y || y >= op.area.y + op.area.h) continue;
            Uint32* o = row + op.area.x;
            if (op.fill) {
                PixelRows::Fill(o, o, op.area.w, _stages.data() + op.stages, op.stageCount);
            } else if (!op.scaled) {
                const int sy = op.flipY ? op.dst.h - 1 - (y - op.dst.y) : y - op.dst.y;
                const Uint32* source = op.SourceRow(sy);
                const int at = op.area.x - op.dst.x;
                if (op.plain) {
                    std::memcpy(o, source + at, static_cast<size_t>(op.area.w) * 4);
                } else if (op.flipX) {
                    left.resize(static_cast<size_t>(op.area.w));
                    for (int x = 0; x < op.area.w; ++x) left[static_cast<size_t>(x)] = source[op.sw - 1 - (at + x)];
                    PixelRows::Blend(o, left.data(), op.area.w, op.mod, op.blend);
                } else {
                    PixelRows::Blend(o, source + at, op.area.w, op.mod, op.blend);
                }
            } else {
                const int ry = op.flipY ? op.dst.h - 1 - (y - op.dst.y) : y - op.dst.y;
                const float f = std::max(0.0f, (ry + 0.5f) * op.sh / op.dst.h - 0.5f);
                const int y0 = std::min(static_cast<int>(f), op.sh - 1), y1 = std::min(y0 + 1, op.sh - 1);
                // The two source rows mixed over the columns read, then the columns of the area.
                const int n = op.lastColumn - op.firstColumn + 1;
                rowWeights.assign(static_cast<size_t>(n) * 4, static_cast<Uint16>((f - y0) * 256));
                mixed.resize(static_cast<size_t>(n) + 1);
                PixelRows::Mix(mixed.data(), op.SourceRow(y0) + op.firstColumn, op.SourceRow(y1) + op.firstColumn,
                               rowWeights.data(), n);
                mixed[static_cast<size_t>(n)] = mixed[static_cast<size_t>(n) - 1];
                left.resize(static_cast<size_t>(op.area.w));
                right.resize(static_cast<size_t>(op.area.w));
                const int* col = _columns.data() + op.columns;
                for (int x = 0; x < op.area.w; ++x) {
                    left[static_cast<size_t>(x)] = mixed[static_cast<size_t>(col[x])];
                    right[static_cast<size_t>(x)] = mixed[static_cast<size_t>(col[x]) + 1];
                }
                PixelRows::Mix(left.data(), left.data(), right.data(), _weights.data() + 4 * op.columns, op.area.w);
                PixelRows::Blend(o, left.data(), op.area.w, op.mod, op.blend);
            }
        }
    }
}
} // namespace

bool Renderer::DrawFromClear() {
    // A frame the layers do not serve whose commands after its clear are slow in SDL and can all
    // be drawn in memory (the black frame between rooms, with the doorway's light and the title over
    // it): drawn in memory from the clear colour, without composing or reading back layers.
    if (!_composeInMemory || _commands.empty() || _commands[0].kind != Command::Kind::Clear) return false;
    std::optional<SDL_Rect> clip;
    const size_t end = ComposableRun(1, clip);
    if (end == 1) return false;
    SetTarget(_frame);
    if (!ComposeLayers(1, end, std::nullopt, true)) return false;
    ++_frameNumber;
    DropRotated(false);
    _composed = true;
    RunRest(end, clip);
    return true;
}

namespace {
// The frame's clear colour as one row of ARGB8888 pixels.
std::vector<Uint32> ClearRow(const Renderer::Command& clear, int width) {
    const auto c = clear.color;
    return std::vector<Uint32>(static_cast<size_t>(width), static_cast<Uint32>(c.a) << 24 | static_cast<Uint32>(c.r) << 16 |
                                                               static_cast<Uint32>(c.g) << 8 | c.b);
}
} // namespace

namespace {
// A frame-sized texture copied as it is (no blending), made when missing.
bool EnsureFrameSized(SDL_Renderer* renderer, SDL_Texture*& texture, int access, int width, int height) {
    if (texture) return true;
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
    if (!texture) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}
} // namespace

bool Renderer::EnsureLayerCopy() { return EnsureFrameSized(_renderer, _layerCopy, SDL_TEXTUREACCESS_STREAMING, _width, _height); }
bool Renderer::EnsureLayers() { return EnsureFrameSized(_renderer, _layers, SDL_TEXTUREACCESS_TARGET, _width, _height); }
bool Renderer::EnsureShaded() { return EnsureFrameSized(_renderer, _shaded, SDL_TEXTUREACCESS_STREAMING, _width, _height); }

bool Renderer::DrawLayersInSdl(size_t n) {
    if (!EnsureLayers()) return false;
    SetTarget(_layers);
    for (size_t i = 0; i < n; ++i) Run(_commands[i]);
    _layerPixelsRead = false;
    return true;
}

bool Renderer::TurnInPlace(const Command& c, const std::optional<SDL_Rect>& clip, Uint8* pixels, int pitch) {
    // SDL turns the picture onto a copy of the pixels it covers, there and back: its own pixels, as
    // it would have drawn them onto the frame. SDL's software renderer places a turned picture
    // from its rectangle's whole pixels and its float centre, so the picture moved by whole pixels
    // lands on the same pixels.
    const SDL_FRect d{c.x, c.y, c.w, c.h};
    const SDL_FPoint centre{c.centreX, c.centreY};
    const TurnedBox box = TurnedBoxOf(c.angle, d, centre);
    SDL_Rect area{static_cast<int>(std::floor(d.x + centre.x - box.pivotX)), static_cast<int>(std::floor(d.y + centre.y - box.pivotY)),
                  box.width, box.height};
    const SDL_Rect whole{0, 0, _width, _height};
    SDL_Rect region = whole;
    if (clip && !SDL_IntersectRect(&*clip, &whole, &region)) return true;
    if (!SDL_IntersectRect(&area, &region, &area)) return true;
    SDL_Texture* scratch = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.w, area.h);
    if (!scratch) return false;
    Uint8* at = pixels + static_cast<size_t>(pitch) * static_cast<size_t>(area.y) + static_cast<size_t>(area.x) * 4;
    bool ok = SDL_UpdateTexture(scratch, nullptr, at, pitch) == 0;
    if (ok) {
        SDL_SetRenderTarget(_renderer, scratch);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        // As Run draws it: blended where asked, and wherever the turn is not by right angles.
        const bool blend = c.blend || std::fmod(c.angle, 90.0f) != 0;
        SDL_SetTextureBlendMode(c.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
        const SDL_FRect moved{static_cast<float>(static_cast<int>(d.x) - area.x), static_cast<float>(static_cast<int>(d.y) - area.y),
                              d.w, d.h};
        ok = SDL_RenderCopyExF(_renderer, c.texture, c.hasSrc ? &src : nullptr, &moved, c.angle, &centre,
                               static_cast<SDL_RendererFlip>(c.flip)) == 0 &&
             SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, at, pitch) == 0;
        SDL_SetRenderTarget(_renderer, _runTarget);
        ApplyRunClip();
    }
    SDL_DestroyTexture(scratch);
    return ok;
}

bool Renderer::ComposeLayersFromClear(size_t end, bool defer) {
    // The layers of a new room (backdrop, props, a plate of darkness) drawn in memory like the
    // frames over them, straight into the layers' copy: SDL neither draws the whole nor reads it
    // back. Turned pictures are SDL's to turn, each over the pixels it covers, between the runs
    // drawn in memory before and after it.
    if (!_composeInMemory || end < 2 || _commands.size() < end || _commands[0].kind != Command::Kind::Clear) return false;
    struct Turn {
        size_t command;
        std::optional<SDL_Rect> clip; // in force there
    };
    std::vector<Turn> turns;
    std::optional<SDL_Rect> at;
    double slow = 0;
    for (size_t i = 1; i < end; ++i) {
        const Command& c = _commands[i];
        if (c.kind == Command::Kind::Clip) FollowClip(c, at);
        else if (c.kind == Command::Kind::Copy && c.angle != 0 && c.texture) turns.push_back({i, at});
        else if (!Composable(c, at, slow)) return false;
    }
    if (!EnsureLayerCopy()) return false;
    if (defer && turns.empty()) {
        // Drawn with whatever this frame draws over them in memory, a few rows of both at a time.
        _layersPending = true;
        return true;
    }
    void* out = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(_layerCopy, nullptr, &out, &pitch) != 0) return false;
    auto* pixels = static_cast<Uint8*>(out);
    const std::vector<Uint32> clearRow = ClearRow(_commands[0], _width);
    bool ok = true;
    size_t from = 1;
    std::optional<SDL_Rect> clip;
    for (size_t k = 0; ok && k <= turns.size(); ++k) {
        const size_t to = k < turns.size() ? turns[k].command : end;
        if (from < to || from == 1) {
            // From the clear colour first, then over what is there.
            MemoryOps ops(_width, _height);
            ok = ops.Add(_commands, from, to, clip);
            const Uint8* base = from == 1 ? reinterpret_cast<const Uint8*>(clearRow.data()) : pixels;
            const size_t basePitch = from == 1 ? 0 : static_cast<size_t>(pitch);
            auto drawRows = [&](int first, int last) { ops.Draw(pixels, static_cast<size_t>(pitch), base, basePitch, first, last); };
            if (!ok) break;
            if (_rowBands) _rowBands->Run(_height, drawRows);
            else drawRows(0, _height);
        }
        if (k == turns.size()) break;
        ok = TurnInPlace(_commands[to], turns[k].clip, pixels, pitch);
        from = to + 1;
        clip = turns[k].clip;
    }
    SDL_UnlockTexture(_layerCopy);
    return ok;
}

bool Renderer::FinishLayers() {
    if (!_layersPending) return true;
    _layersPending = false;
    const size_t n = _layerCommands.size();
    if (ComposeLayersFromClear(n, false)) return true;
    // Not to be had in memory after all: SDL draws them.
    _layerPixelsRead = false;
    if (!DrawLayersInSdl(n)) return false;
    SetTarget(_frame);
    return true;
}

bool Renderer::ComposeLayers(size_t from, size_t to, std::optional<SDL_Rect> clip, bool fromClear) {
    // New layers still to be drawn: drawn here with what goes over them.
    std::optional<MemoryOps> layerOps;
    if (!fromClear && _layersPending) {
        layerOps.emplace(_width, _height);
        if (!layerOps->Add(_commands, 1, _layerCommands.size(), std::nullopt)) return false;
    }
    if (!fromClear && !_layerPixelsRead) {
        // Read once per composition of the layers that SDL drew, on the first frame that draws
        // over them here, into memory kept from the layers before: fresh pages would each fault
        // on first touch.
        if (!EnsureLayerCopy()) return false;
        void* copy = nullptr;
        int copyPitch = 0;
        if (SDL_LockTexture(_layerCopy, nullptr, &copy, &copyPitch) != 0) return false;
        SetTarget(_layers);
        bool read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, copy, copyPitch) == 0;
        SetTarget(_frame);
        SDL_UnlockTexture(_layerCopy);
        if (!read) return false;
        _layerPixelsRead = true;
    }
    // In a window the software renderer draws into the window's own pixels: drawn there
    // directly; otherwise into a streaming texture then copied into the frame.
    SDL_Surface* window = nullptr;
    if (_direct) {
        SDL_RenderFlush(_renderer);
        window = SDL_GetWindowSurface(_window.Raw());
        if (window && (window->w != _width || window->h != _height || window->format->BytesPerPixel != 4 ||
                       (window->format->format != SDL_PIXELFORMAT_ARGB8888 && window->format->format != SDL_PIXELFORMAT_RGB888)))
            window = nullptr;
    }
    if (!window && !EnsureShaded()) return false;
    MemoryOps ops(_width, _height);
    if (!ops.Add(_commands, from, to, clip)) return false;
    // Each row starts as the layers' row, or as the frame's clear colour.
    std::vector<Uint32> clearRow;
    if (fromClear || layerOps) clearRow = ClearRow(_commands[0], _width);
    Uint8* copy = nullptr;
    const Uint8* base = reinterpret_cast<const Uint8*>(clearRow.data());
    size_t basePitch = 0;
    if (!fromClear) {
        void* locked = nullptr;
        int copyPitch = 0;
        if (SDL_LockTexture(_layerCopy, nullptr, &locked, &copyPitch) != 0) return false;
        base = copy = static_cast<Uint8*>(locked);
        basePitch = static_cast<size_t>(copyPitch);
    }
    auto release = [&] {
        if (!fromClear) SDL_UnlockTexture(_layerCopy);
    };
    void* out = nullptr;
    int pitch = 0;
    if (window) {
        if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) {
            release();
            return false;
        }
        out = window->pixels;
        pitch = window->pitch;
    } else if (SDL_LockTexture(_shaded, nullptr, &out, &pitch) != 0) {
        release();
        return false;
    }
    // Row by row, every operation on a row while it is in the cache: one pass over the frame, in
    // bands drawn at the same time.
    auto drawRows = [&](int first, int end) {
        if (!layerOps) {
            ops.Draw(static_cast<Uint8*>(out), static_cast<size_t>(pitch), base, basePitch, first, end);
            return;
        }
        // A few rows of the layers, then the same rows over them while they are in the cache.
        constexpr int kRows = 8;
        for (int y = first; y < end; y += kRows) {
            const int last = std::min(end, y + kRows);
            layerOps->Draw(copy, basePitch, reinterpret_cast<const Uint8*>(clearRow.data()), 0, y, last);
            ops.Draw(static_cast<Uint8*>(out), static_cast<size_t>(pitch), base, basePitch, y, last);
        }
    };
    if (_rowBands) _rowBands->Run(_height, drawRows);
    else drawRows(0, _height);
    _layersPending = false;
    release();
    if (window) {
        if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
        return true;
    }
    SDL_UnlockTexture(_shaded);
    SDL_RenderCopy(_renderer, _shaded, nullptr, nullptr);
    return true;
}

void Renderer::PrepareWhileIdle() {
    // What the first composited frame needs, made on frames that draw nothing (a still menu) rather
    // than on that frame, which already builds a screen or a room: frame-sized pictures whose fresh
    // pages fault on first touch (several milliseconds each). One a frame.
    if (!_reuseLayers) return;
    if (!_layers) {
        EnsureLayers();
        return;
    }
    if (!_composeInMemory) return;
    if (!_layerCopy) {
        EnsureLayerCopy();
        _layerPixelsRead = false;
        return;
    }
    if (!_direct) EnsureShaded();
}

void Renderer::UpdateLayers() {
    // The start this frame shares with the one shown before: likely to stay while the rest moves.
    size_t m = 0;
    if (_shownValid)
        while (m < _commands.size() && m < _shown.size() && _commands[m] == _shown[m]) ++m;
    if (_composeInMemory) {
        // A translucent fill over everything (a fade) is drawn in memory over the layers every
        // frame: it never becomes part of them. When little is shared with the frame before (a new
        // room, or one coming out of full black), what lies under the fade is likely to stay while
        // the fade moves: composited now, this frame's fill is drawn in memory already and the
        // next frames reuse the layers.
        std::optional<SDL_Rect> at;
        size_t fade = _commands.size();
        for (size_t i = 0; i < _commands.size(); ++i) {
            const Command& c = _commands[i];
            if (c.kind == Command::Kind::Clip) FollowClip(c, at);
            const SDL_Rect region = at.value_or(SDL_Rect{0, 0, _width, _height});
            if (i >= 2 && c.kind == Command::Kind::Fill && c.blend && Covers(c, region)) {
                fade = i;
                break;
            }
        }
        if (fade < m || (fade < _commands.size() && Cost(_commands, m, _width, _height) < 1.5)) m = fade;
    }
    // Keep a clip change with what follows it, so the layers end on a whole state.
    if (m < 2 || m >= _commands.size() || Cost(_commands, m, _width, _height) < 1.5) return;
    ++_frameNumber;
    if (ComposeLayersFromClear(m, true)) {
        _layerPixelsRead = _layersInMemory = true;
    } else if (!DrawLayersInSdl(m)) {
        return;
    }
    _layerCommands.assign(_commands.begin(), _commands.begin() + static_cast<long>(m));
}

bool Renderer::EndFrame() {
    if (_clips.size()) {
        Log::Warning("Renderer: " + std::to_string(_clips.size()) + " clip rectangle(s) left pushed at the end of the frame");
        _clips.clear();
        ApplyClip();
    }
    _reusedLayers = false;
    _composed = false;
    _layersInMemory = false;
    bool drawn = false;
    if (_executed == 0 && _shownValid && _commands == _shown) {
        // Nothing changed: the target and the window already show this frame.
        if (_prepareWhileIdle) PrepareWhileIdle();
    } else {
        if (_executed == 0 && _reuseLayers) {
            _reusedLayers = DrawFromLayers();
            if (!_reusedLayers) {
                UpdateLayers();
                _reusedLayers = DrawFromLayers();
            }
            if (!_reusedLayers && !DrawFromClear()) {
                SetTarget(_frame);
                Execute(0, _commands.size());
            }
        } else {
            if (_executed == 0) SetTarget(_frame);
            Execute(_executed, _commands.size());
        }
        drawn = true;
        ++_drawnFrames;
    }
    std::swap(_shown, _commands);
    _commands.clear();
    _executed = 0;
    _shownValid = true;
    if (!drawn) return false;
    if (_window.Headless()) {
        SDL_RenderFlush(_renderer);
        return true;
    }
    if (_direct) {
        SDL_RenderPresent(_renderer);
        return true;
    }
    // The frame covers the whole window: copied over what was there, with no clear first.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
    SetTarget(_frame);
    return true;
}

void Renderer::DrawTexture(const Texture& texture, const ScreenRect& dstIn, Color tint, float rotation, Vec2 pivot,
                           bool flipX, bool flipY, const ScreenRect& src) {
    SDL_Texture* t = texture.Raw();
    if (!t || tint.a <= 0) return;
    ScreenRect dst = dstIn;
    if (dst.w < 0) {
        dst.x += dst.w;
        dst.w = -dst.w;
        flipX = !flipX;
        pivot.x = 1 - pivot.x;
    }
    if (dst.h < 0) {
        dst.y += dst.h;
        dst.h = -dst.h;
        flipY = !flipY;
        pivot.y = 1 - pivot.y;
    }
    if (dst.w == 0 || dst.h == 0) return;
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = t;
    c.textureId = texture.Id();
    c.x = dst.x;
    c.y = static_cast<float>(_height) - dst.y - dst.h;
    c.w = dst.w;
    c.h = dst.h;
    SnapSpan(c.x, c.w);
    SnapSpan(c.y, c.h);
    c.color = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    c.opaque = texture.Opaque();
    c.blend = !(c.opaque && c.color.a == 255);
    if (!src.Empty()) {
        c.hasSrc = true;
        c.srcX = static_cast<int>(src.x);
        c.srcY = static_cast<int>(src.y);
        c.srcW = static_cast<int>(src.w);
        c.srcH = static_cast<int>(src.h);
    }
    if (rotation != 0 || flipX || flipY) {
        c.angle = -rotation;
        c.flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
        c.centreX = pivot.x * c.w;
        c.centreY = (1 - pivot.y) * c.h;
    }
    Record(c);
}

bool Renderer::DrawRotatedCached(SDL_Texture* t, const RotatedKey& key, bool opaque, const void* srcRect,
                                 const void* dstRect, const void* centrePoint, Uint8Color tint) {
    // SDL's software rotation at other than right angles leaves the pixels' alpha at zero when it
    // replaces them, and blending into the transparent cache darkens half-transparent ones: such
    // pictures are cached only when opaque (blended in, which then gives them exactly).
    const bool rightAngle = std::fmod(key.angle, 90.0f) == 0;
    if (!rightAngle && !opaque) return false;
    auto it = std::find_if(_rotated.begin(), _rotated.end(), [&](const RotatedEntry& e) { return e.key == key; });
    if (it == _rotated.end()) {
        _rotated.push_back(RotatedEntry{key, nullptr, _frameNumber});
        return false; // seen once: maybe a moving rotation, not worth caching yet
    }
    const SDL_FRect& d = *static_cast<const SDL_FRect*>(dstRect);
    const SDL_FPoint& c = *static_cast<const SDL_FPoint*>(centrePoint);
    if (!it->texture) {
        const TurnedBox box = TurnedBoxOf(key.angle, d, c);
        SDL_Texture* cached = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.width, box.height);
        if (!cached) return false;
        SDL_SetTextureBlendMode(cached, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached, SDL_ScaleModeNearest);
        it->texture = cached;
        it->width = box.width;
        it->height = box.height;
        it->pivotX = box.pivotX;
        it->pivotY = box.pivotY;
        // Rotate the untinted picture once into the transparent cache.
        SDL_SetRenderTarget(_renderer, cached);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, rightAngle ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_FRect inCache{it->pivotX - c.x, it->pivotY - c.y, d.w, d.h};
        SDL_RenderCopyExF(_renderer, t, static_cast<const SDL_Rect*>(srcRect), &inCache, key.angle, &c,
                          static_cast<SDL_RendererFlip>(key.flip));
        SDL_SetRenderTarget(_renderer, _runTarget);
        ApplyRunClip();
    }
    it->lastFrame = _frameNumber;
    SDL_SetTextureColorMod(it->texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(it->texture, tint.a);
    SDL_FRect out{d.x + c.x - it->pivotX, d.y + c.y - it->pivotY, static_cast<float>(it->width),
                  static_cast<float>(it->height)};
    SDL_RenderCopyF(_renderer, it->texture, nullptr, &out);
    return true;
}

void Renderer::DropRotated(bool all) {
    auto stale = [&](const RotatedEntry& e) { return all || e.lastFrame < _frameNumber - 2; };
    for (auto& e : _rotated)
        if (stale(e) && e.texture) SDL_DestroyTexture(e.texture);
    _rotated.erase(std::remove_if(_rotated.begin(), _rotated.end(), stale), _rotated.end());
}

void Renderer::DrawSprite(Sprite& sprite, const ScreenRect& dst, Color tint, float rotation, bool flipX, bool flipY) {
    DrawSpriteAt(sprite, dst, tint, rotation, sprite.Pivot(), flipX, flipY);
}

void Renderer::DrawSpriteAt(Sprite& sprite, const ScreenRect& dst, Color tint, float rotation, Vec2 pivot, bool flipX,
                            bool flipY) {
    if (_assets) {
        try {
            _assets->EnsureTexture(sprite);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    auto& tex = sprite.GetTexture();
    if (!tex || tex->Device() != _device) return;
    _keepAlive.push_back(tex); // until the frame is drawn, even if the sprite changes picture
    if (sprite.SolidColor() && Approximately(rotation, 0)) {
        // Same pixels as the scaled texture, without blending a stretched picture.
        const Color solid = *sprite.SolidColor();
        FillRect(dst, {solid.r * tint.r, solid.g * tint.g, solid.b * tint.b, solid.a * tint.a});
        return;
    }
    DrawTexture(*tex, dst, tint, rotation, pivot, flipX, flipY);
}

namespace {
// Where a sprite renderer lands on the screen: its rectangle, the pivot it turns about (mirrored
// with the picture) and its flips. Empty when it has no size.
struct Placement {
    ScreenRect dst;
    Vec3 at;
    Vec2 size, pivot;
    bool flipX = false, flipY = false;
};
std::optional<Placement> Place(const SpriteRenderer& r, const Camera& camera) {
    const GameObject& g = r.gameObject();
    Placement p;
    p.size = r.WorldSize() * camera.PixelsPerUnit();
    if (p.size.x <= 0 || p.size.y <= 0) return std::nullopt;
    Vec3 scale = g.LossyScale();
    p.at = camera.WorldToScreen(g.Position());
    p.flipX = r.FlipX() != (scale.x < 0);
    p.flipY = r.FlipY() != (scale.y < 0);
    p.pivot = r.GetSprite()->Pivot();
    if (p.flipX) p.pivot.x = 1 - p.pivot.x;
    if (p.flipY) p.pivot.y = 1 - p.pivot.y;
    p.dst = {p.at.x - p.pivot.x * p.size.x, p.at.y - p.pivot.y * p.size.y, p.size.x, p.size.y};
    return p;
}
} // namespace

void Renderer::FillRect(const ScreenRect& rect, Color color) {
    if (rect.Empty() || color.a <= 0) return;
    Command c;
    c.kind = Command::Kind::Fill;
    c.color = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    c.blend = c.color.a != 255;
    c.x = rect.x;
    c.y = static_cast<float>(_height) - rect.y - rect.h;
    c.w = rect.w;
    c.h = rect.h;
    SnapSpan(c.x, c.w);
    SnapSpan(c.y, c.h);
    Record(c);
}

ScreenRect Renderer::RoundOut(const ScreenRect& r) {
    float x0 = std::round(r.x), y0 = std::round(r.y);
    return {x0, y0, std::round(r.x + r.w) - x0, std::round(r.y + r.h) - y0};
}

void Renderer::FillFrame(const ScreenRect& outer, const ScreenRect& holeIn, Color color) {
    ScreenRect hole = RoundOut(holeIn).Intersect(outer);
    if (hole.Empty()) {
        FillRect(outer, color);
        return;
    }
    const float ox1 = outer.x + outer.w, oy1 = outer.y + outer.h;
    const float hx1 = hole.x + hole.w, hy1 = hole.y + hole.h;
    FillRect({outer.x, hy1, outer.w, oy1 - hy1}, color);            // above
    FillRect({outer.x, outer.y, outer.w, hole.y - outer.y}, color); // below
    FillRect({outer.x, hole.y, hole.x - outer.x, hole.h}, color);   // left
    FillRect({hx1, hole.y, ox1 - hx1, hole.h}, color);              // right
}

void Renderer::PushClip(const ScreenRect& rect) {
    ScreenRect r = rect;
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    _clips.push_back(_clips.empty() ? r : _clips.back().Intersect(r));
    ApplyClip();
}

void Renderer::PopClip() {
    if (_clips.empty()) {
        Log::Warning("Renderer: PopClip without a matching PushClip");
        return;
    }
    _clips.pop_back();
    ApplyClip();
}

void Renderer::ApplyClip() {
    Command cmd;
    cmd.kind = Command::Kind::Clip;
    if (_clips.empty()) {
        cmd.w = -1;
        Record(cmd);
        return;
    }
    const ScreenRect& c = _clips.back();
    // Whole pixels covered by the clip (a pixel is inside when its centre is).
    int x0 = static_cast<int>(std::lround(c.x)), x1 = static_cast<int>(std::lround(c.x + c.w));
    int y0 = static_cast<int>(std::lround(_height - (c.y + c.h))), y1 = static_cast<int>(std::lround(_height - c.y));
    SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (r.w == 0 || r.h == 0) {
        // SDL treats an empty clip rectangle as "no clipping"; clip to a pixel outside instead.
        r = SDL_Rect{-2, -2, 1, 1};
    }
    cmd.x = static_cast<float>(r.x);
    cmd.y = static_cast<float>(r.y);
    cmd.w = static_cast<float>(r.w);
    cmd.h = static_cast<float>(r.h);
    Record(cmd);
}

std::shared_ptr<Texture> Renderer::CreateTexture(SDL_Surface* surface) { return _device->CreateTexture(surface); }

void Renderer::DrawSprites(const Scene& scene, const Camera& camera) {
    ScreenRect vp = camera.Viewport();
    PushClip(vp);
    Color bg = camera.BackgroundColor();
    if (bg.a > 0) FillRect(vp, bg);
    auto order = SpriteRenderer::DrawOrder(scene, camera.CullingMask());
    // An opaque one-colour sprite over the whole viewport (a fade at full black) hides everything
    // drawn before it: start there.
    size_t first = 0;
    for (size_t i = order.size(); i-- > 0;) {
        SpriteRenderer* r = order[i].Get();
        if (!r || !r->GetSprite() || !r->GetSprite()->SolidColor()) continue;
        if (r->GetSprite()->SolidColor()->a * r->GetColor().a < 1 || !Approximately(r->gameObject().RotationZ(), 0))
            continue;
        auto p = Place(*r, camera);
        if (!p) continue;
        const ScreenRect& dst = p->dst;
        if (dst.x <= vp.x && dst.y <= vp.y && dst.x + dst.w >= vp.x + vp.w && dst.y + dst.h >= vp.y + vp.h) {
            first = i;
            break;
        }
    }
    for (size_t i = first; i < order.size(); ++i) {
        SpriteRenderer* r = order[i].Get();
        if (!r) continue;
        auto p = Place(*r, camera);
        if (!p) continue;
        if (const auto& plate = r->GetSurround()) {
            const Vec3 c = camera.WorldToScreen({plate->center.x, plate->center.y, 0});
            const float ppu = camera.PixelsPerUnit();
            const ScreenRect outer = ScreenRect::FromCenter({c.x, c.y}, plate->size * ppu).Intersect(vp);
            const ScreenRect hole = RoundOut(p->dst);
            const Color t = r->GetColor();
            // The plate reaches one pixel under the picture's edge, which is meant to match it, so
            // no filtered or rounded edge column of the picture shows a seam.
            const ScreenRect under{hole.x + 1, hole.y + 1, hole.w - 2, hole.h - 2};
            FillFrame(outer, under, {plate->color.r * t.r, plate->color.g * t.g, plate->color.b * t.b, plate->color.a * t.a});
            if (!hole.Intersect(vp).Empty())
                DrawSpriteAt(*r->GetSprite(), hole, t, r->gameObject().RotationZ(), p->pivot, p->flipX, p->flipY);
            continue;
        }
        // Skip what cannot touch the viewport whatever its rotation.
        const Vec3 at = p->at;
        const float reach = std::sqrt(p->size.x * p->size.x + p->size.y * p->size.y);
        if (at.x + reach < vp.x || at.x - reach > vp.x + vp.w || at.y + reach < vp.y || at.y - reach > vp.y + vp.h)
            continue;
        DrawSpriteAt(*r->GetSprite(), p->dst, r->GetColor(), r->gameObject().RotationZ(), p->pivot, p->flipX, p->flipY);
    }
    PopClip();
}

void Renderer::DrawBackdrop(Sprite& sprite, const ScreenRect& keep, Color tint) {
    if (keep.x <= 0 && keep.y <= 0 && keep.x + keep.w >= _width && keep.y + keep.h >= _height) return; // no bars
    if (_assets) {
        try {
            _assets->EnsureTexture(sprite);
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    auto& tex = sprite.GetTexture();
    if (!tex || tex->Device() != _device || !tex->Raw() || tex->Width() <= 0 || tex->Height() <= 0) return;
    constexpr int kSmall = 24; // the short side of the blurring texture
    const float aspect = static_cast<float>(tex->Width()) / static_cast<float>(tex->Height());
    if (!_backdrop || _backdropSource != tex->Id()) {
        if (_backdrop) SDL_DestroyTexture(_backdrop);
        const int w = aspect >= 1 ? static_cast<int>(kSmall * aspect) : kSmall;
        const int h = aspect >= 1 ? kSmall : static_cast<int>(kSmall / aspect);
        _backdrop = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, std::max(1, w),
                                      std::max(1, h));
        if (!_backdrop) return;
        SDL_SetTextureScaleMode(tex->Raw(), SDL_ScaleModeLinear);
        SDL_SetTextureScaleMode(_backdrop, SDL_ScaleModeLinear);
        // Made at once on its own target (the frame itself is drawn from the recorded commands).
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, _backdrop);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_SetTextureColorMod(tex->Raw(), 255, 255, 255);
        SDL_SetTextureAlphaMod(tex->Raw(), 255);
        SDL_RenderCopy(_renderer, tex->Raw(), nullptr, nullptr);
        SDL_SetRenderTarget(_renderer, previous);
        _backdropSource = tex->Id();
    }
    // Cover the frame, centred, keeping the picture's shape.
    float w = static_cast<float>(_width), h = w / aspect;
    if (h < _height) {
        h = static_cast<float>(_height);
        w = h * aspect;
    }
    SDL_Rect dst{static_cast<int>((_width - w) / 2), static_cast<int>((_height - h) / 2), static_cast<int>(std::ceil(w)),
                 static_cast<int>(std::ceil(h))};
    Command c;
    c.kind = Command::Kind::Copy;
    c.texture = _backdrop;
    c.textureId = kBackdropIdBit | _backdropSource; // apart from the sprites' own texture ids
    c.x = static_cast<float>(dst.x);
    c.y = static_cast<float>(dst.y);
    c.w = static_cast<float>(dst.w);
    c.h = static_cast<float>(dst.h);
    c.color = {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
    c.opaque = true;
    c.blend = c.color.a != 255;
    Record(c);
}

bool Renderer::Screenshot(const std::string& path) {
    Flush();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _frame);
    int rc = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    SDL_SetRenderTarget(_renderer, previous);
    bool ok = false;
    if (rc != 0) {
        Log::Error(std::string("Screenshot failed: ") + SDL_GetError());
    } else {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(s, path.c_str()) == 0;
        if (!ok) Log::Error("Screenshot failed: cannot write '" + path + "': " + IMG_GetError());
    }
    SDL_FreeSurface(s);
    return ok;
}

Color Renderer::ReadPixel(int x, int y) {
    Flush();
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    Uint32 px = 0;
    SDL_Rect r{x, _height - 1 - y, 1, 1};
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _frame);
    int rc = SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    SDL_SetRenderTarget(_renderer, previous);
    if (rc != 0) return {0, 0, 0, 0};
    return {((px >> 16) & 0xff) / 255.0f, ((px >> 8) & 0xff) / 255.0f, (px & 0xff) / 255.0f, ((px >> 24) & 0xff) / 255.0f};
}

} // namespace Platform
