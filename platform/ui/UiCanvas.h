#pragma once
#include <memory>
#include "platform/core/Math.h"
#include "platform/render/ScreenRect.h"

struct SDL_Surface;

namespace Platform {

class Sprite;
class Texture;

// Where the UI draws: screen pixels (origin bottom-left, y up), rotations in degrees
// counter-clockwise about the centre of dst, colours multiplying the picture. The game draws
// through RendererCanvas; tests record the calls.
class UiCanvas {
public:
    virtual ~UiCanvas() = default;
    virtual void DrawSprite(Sprite& sprite, const ScreenRect& dst, Color tint, float rotation, bool flipX,
                            bool flipY) = 0;
    virtual void DrawTexture(const Texture& texture, const ScreenRect& dst, Color tint, float rotation) = 0;
    virtual void FillRect(const ScreenRect& rect, Color color) = 0;
    // Each push intersects with the current clip; pop restores the previous one.
    virtual void PushClip(const ScreenRect& rect) = 0;
    virtual void PopClip() = 0;
    // A texture of the surface's pixels (the surface stays the caller's); nullptr without a
    // graphics device (headless).
    virtual std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) = 0;
};

} // namespace Platform
