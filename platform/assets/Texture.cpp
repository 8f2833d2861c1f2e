/*
 * Turns decoded surfaces into SDL textures and keeps a few large ones for reuse. Pixels may be
 * converted and checked for opacity ahead by PrepareTexturePixels; CreateTexture then uploads
 * them, into a spare of the same size if there is one. A recyclable Texture hands its SDL texture
 * back to the device when destroyed, which closes the circle. Once the device is lost, neither
 * side touches the SDL handles again.
 */
#include "platform/assets/Texture.h"
#include <SDL.h>
#include <atomic>
#include "platform/log/Log.h"

namespace Platform {
namespace {

// False also stands for "not known", as for a colour key, a palette or an alpha format that is not
// 4 bytes a pixel. That errs on the side of blending, which still draws correctly.
bool AllOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->Amask == 0) return !SDL_HasColorKey(s) && f->palette == nullptr;
    if (f->BytesPerPixel != 4) return false;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    bool opaque = true;
    for (int y = 0; y < s->h && opaque; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return opaque;
}

} // namespace

TexturePixels PrepareTexturePixels(SDL_Surface* surface) {
    if (!surface) return {};
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The surface passed in is used up on every path: freed here, whether or not the
        // conversion worked, or returned in the result.
        SDL_FreeSurface(surface);
        if (!converted) return {};
        surface = converted;
    }
    return {surface, AllOpaque(surface)};
}

std::shared_ptr<Texture> GraphicsDevice::CreateTexture(SDL_Surface* surface, std::optional<bool> opaque) {
    if (!_renderer || !surface) return nullptr;
    // Textures share the frame's pixel format: blits then need no per-pixel conversion (the
    // software renderer's fast paths).
    SDL_Surface* converted = nullptr;
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        if (converted) surface = converted;
        // The caller's answer is dropped here, and AllOpaque looks at the surface actually used.
        opaque.reset();
    }
    SDL_Texture* t = nullptr;
    bool recyclable = false;
    if (_streaming && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // 1080x1920 is 2,073,600 pixels, well above the minimum of 262,144.
        recyclable = surface->w * surface->h >= kRecycledMinPixels;
        t = recyclable ? TakeSpare(surface->w, surface->h) : nullptr;
        if (!t) t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        // The null rectangle updates the whole texture, so nothing of a spare's earlier picture
        // remains.
        if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
        }
    }
    if (!t) {
        // This path makes a static texture. TakeSpare matches by size alone, so only streaming
        // textures may get among the spares.
        recyclable = false;
        t = SDL_CreateTextureFromSurface(_renderer, surface);
    }
    if (!t) {
        Log::Error(std::string("Could not create a texture: ") + SDL_GetError());
        if (converted) SDL_FreeSurface(converted);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The texture shares ownership of its device, so the device must itself be held by a
    // shared_ptr for shared_from_this to work.
    auto texture = std::make_shared<Texture>(shared_from_this(), t, surface->w, surface->h);
    texture->SetOpaque(opaque ? *opaque : AllOpaque(surface));
    texture->SetRecyclable(recyclable);
    if (converted) SDL_FreeSurface(converted);
    return texture;
}

GraphicsDevice::~GraphicsDevice() {
    if (_renderer)
        for (const Spare& s : _spares) SDL_DestroyTexture(s.texture);
}

void GraphicsDevice::Recycle(SDL_Texture* texture, int width, int height) {
    if (!texture) return;
    if (!_renderer) return; // gone with its renderer
    if (!_recycling) {
        SDL_DestroyTexture(texture);
        return;
    }
    // When full, the oldest spare makes room, so sizes no longer in use drop out as newer ones
    // come back.
    if (_spares.size() >= kSpares) {
        SDL_DestroyTexture(_spares.front().texture);
        _spares.erase(_spares.begin());
    }
    _spares.push_back({texture, width, height});
}

void GraphicsDevice::Reserve(int width, int height) {
    if (!_renderer || !_streaming || !_recycling || width * height < kRecycledMinPixels || _spares.size() >= kSpares) return;
    // One spare of a size is enough here; a second would take up the room for another size.
    for (const Spare& s : _spares)
        if (s.width == width && s.height == height) return;
    if (SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height))
        _spares.push_back({t, width, height});
}

SDL_Texture* GraphicsDevice::TakeSpare(int width, int height) {
    for (size_t i = _spares.size(); i-- > 0;)
        if (_spares[i].width == width && _spares[i].height == height) {
            SDL_Texture* t = _spares[i].texture;
            _spares.erase(_spares.begin() + static_cast<long>(i));
            return t;
        }
    return nullptr;
}

Texture::Texture(std::shared_ptr<GraphicsDevice> device, SDL_Texture* texture, int width, int height)
    : _device(std::move(device)), _texture(texture), _width(width), _height(height) {
    // Atomic, so textures constructed on different threads still get different ids; the first is
    // 1.
    static std::atomic<std::uint64_t> next{0};
    _id = ++next;
}

Texture::~Texture() {
    // After the renderer is gone SDL has already freed its textures.
    if (!_texture || !_device || _device->Lost()) return;
    if (_recyclable) _device->Recycle(_texture, _width, _height);
    else SDL_DestroyTexture(_texture);
}

} // namespace Platform
