#include "platform/assets/Texture.h"
#include <SDL.h>
#include "platform/log/Log.h"

namespace Platform {

std::shared_ptr<Texture> GraphicsDevice::CreateTexture(SDL_Surface* surface) {
    if (!_renderer || !surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
    if (!t) {
        Log::Error(std::string("Could not create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return std::make_shared<Texture>(shared_from_this(), t, surface->w, surface->h);
}

Texture::Texture(std::shared_ptr<GraphicsDevice> device, SDL_Texture* texture, int width, int height)
    : _device(std::move(device)), _texture(texture), _width(width), _height(height) {}

Texture::~Texture() {
    // After the renderer is gone SDL has already freed its textures.
    if (_texture && _device && !_device->Lost()) SDL_DestroyTexture(_texture);
}

} // namespace Platform
