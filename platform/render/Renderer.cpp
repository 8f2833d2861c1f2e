#include "platform/render/Renderer.h"
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include "platform/assets/Assets.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Window.h"
#include "platform/scene/Scene.h"

namespace Platform {
namespace {

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

} // namespace

Renderer::Renderer(Window& window, const RendererSettings& settings) : _window(window) {
    if (window.Headless()) {
        _headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (_headlessSurface) _renderer = SDL_CreateSoftwareRenderer(_headlessSurface);
    } else {
        Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        if (settings.accelerated)
            _renderer = SDL_CreateRenderer(window.Raw(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
        if (!_renderer) _renderer = SDL_CreateRenderer(window.Raw(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (!_renderer) {
        std::string err = SDL_GetError();
        if (_headlessSurface) SDL_FreeSurface(_headlessSurface);
        throw std::runtime_error("Cannot create the renderer: " + err);
    }
    _device = std::make_shared<GraphicsDevice>(_renderer);
    _cacheRotations = BackendName() == "software";
    EnsureTarget();
    BeginFrame();
}

Renderer::~Renderer() {
    _device->Lose(); // textures held elsewhere now just forget their handles
    DropRotated(true);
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

void Renderer::EnsureTarget() {
    int w = std::max(1, _window.Width()), h = std::max(1, _window.Height()); // minimised windows report 0
    if (_frame && w == _width && h == _height) return;
    if (_frame) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_DestroyTexture(_frame);
    }
    _frame = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_frame) throw std::runtime_error(std::string("Cannot create the frame target: ") + SDL_GetError());
    SDL_SetTextureBlendMode(_frame, SDL_BLENDMODE_NONE);
    _width = w;
    _height = h;
}

void Renderer::BeginFrame(Color clear) {
    ++_frameNumber;
    DropRotated(false);
    EnsureTarget();
    SDL_SetRenderTarget(_renderer, _frame);
    _clips.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
    SDL_RenderClear(_renderer);
}

void Renderer::EndFrame() {
    if (_clips.size()) {
        Log::Warning("Renderer: " + std::to_string(_clips.size()) + " clip rectangle(s) left pushed at the end of the frame");
        _clips.clear();
        SDL_RenderSetClipRect(_renderer, nullptr);
    }
    if (_window.Headless()) {
        SDL_RenderFlush(_renderer);
        return;
    }
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderCopy(_renderer, _frame, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
    SDL_SetRenderTarget(_renderer, _frame);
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
    SDL_FRect d{dst.x, static_cast<float>(_height) - dst.y - dst.h, dst.w, dst.h};
    SDL_FPoint centre{pivot.x * dst.w, (1 - pivot.y) * dst.h};
    SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
    Uint8 alpha = ToByte(tint.a);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_SetTextureBlendMode(t, texture.Opaque() && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect s{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.w), static_cast<int>(src.h)};
    const SDL_Rect* srcRect = src.Empty() ? nullptr : &s;
    // The software backend's rotating path copies through scratch surfaces; keep plain copies plain.
    if (rotation == 0 && !flipX && !flipY) {
        SDL_RenderCopyF(_renderer, t, srcRect, &d);
        return;
    }
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (_cacheRotations) {
        RotatedKey key{texture.Id(), -rotation, d.w, d.h, centre.x, centre.y, flip, s.x, s.y, s.w, s.h};
        if (src.Empty()) key.srcX = key.srcY = key.srcW = key.srcH = 0;
        if (DrawRotatedCached(t, key, srcRect, &d, &centre, {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), alpha}))
            return;
    }
    SDL_RenderCopyExF(_renderer, t, srcRect, &d, -rotation, &centre, static_cast<SDL_RendererFlip>(flip));
}

bool Renderer::DrawRotatedCached(SDL_Texture* t, const RotatedKey& key, const void* srcRect, const void* dstRect,
                                 const void* centrePoint, Uint8Color tint) {
    auto it = std::find_if(_rotated.begin(), _rotated.end(), [&](const RotatedEntry& e) { return e.key == key; });
    if (it == _rotated.end()) {
        _rotated.push_back(RotatedEntry{key, nullptr, _frameNumber});
        return false; // seen once: maybe a moving rotation, not worth caching yet
    }
    const SDL_FRect& d = *static_cast<const SDL_FRect*>(dstRect);
    const SDL_FPoint& c = *static_cast<const SDL_FPoint*>(centrePoint);
    if (!it->texture) {
        float rad = key.angle * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
        for (Vec2 p : {Vec2{-c.x, -c.y}, Vec2{d.w - c.x, -c.y}, Vec2{d.w - c.x, d.h - c.y}, Vec2{-c.x, d.h - c.y}}) {
            float x = p.x * cs - p.y * sn, y = p.x * sn + p.y * cs;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        const int pad = 2;
        int w = static_cast<int>(std::ceil(maxX - minX)) + 2 * pad;
        int h = static_cast<int>(std::ceil(maxY - minY)) + 2 * pad;
        SDL_Texture* cached = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!cached) return false;
        SDL_SetTextureBlendMode(cached, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(cached, SDL_ScaleModeNearest);
        it->texture = cached;
        it->width = w;
        it->height = h;
        it->pivotX = -minX + pad;
        it->pivotY = -minY + pad;
        // Rotate the untinted picture once into the transparent cache, replacing (not blending) pixels.
        SDL_SetRenderTarget(_renderer, cached);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_RenderClear(_renderer);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_FRect inCache{it->pivotX - c.x, it->pivotY - c.y, d.w, d.h};
        SDL_RenderCopyExF(_renderer, t, static_cast<const SDL_Rect*>(srcRect), &inCache, key.angle, &c,
                          static_cast<SDL_RendererFlip>(key.flip));
        SDL_SetRenderTarget(_renderer, _frame);
        ApplyClip();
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
    Uint8 alpha = ToByte(color.a);
    SDL_SetRenderDrawBlendMode(_renderer, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b), alpha);
    SDL_FRect r{rect.x, static_cast<float>(_height) - rect.y - rect.h, rect.w, rect.h};
    SDL_RenderFillRectF(_renderer, &r);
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
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_renderer, nullptr);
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
    SDL_RenderSetClipRect(_renderer, &r);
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
        SDL_SetRenderTarget(_renderer, _backdrop);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_SetTextureColorMod(tex->Raw(), 255, 255, 255);
        SDL_SetTextureAlphaMod(tex->Raw(), 255);
        SDL_RenderCopy(_renderer, tex->Raw(), nullptr, nullptr);
        SDL_SetRenderTarget(_renderer, _frame);
        ApplyClip();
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
    auto c = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
    SDL_SetTextureColorMod(_backdrop, c(tint.r), c(tint.g), c(tint.b));
    SDL_SetTextureAlphaMod(_backdrop, c(tint.a));
    SDL_RenderCopy(_renderer, _backdrop, nullptr, &dst);
}

bool Renderer::Screenshot(const std::string& path) const {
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

Color Renderer::ReadPixel(int x, int y) const {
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
