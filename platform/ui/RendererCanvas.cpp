/*
 * Forwards the UI's drawing calls unchanged to the renderer, so pushes and pops have to be
 * balanced by the caller.
 */
#include "platform/ui/RendererCanvas.h"
#include "platform/render/Renderer.h"

namespace Platform {

void RendererCanvas::DrawSprite(Sprite& sprite, const ScreenRect& dst, Color tint, float rotation, bool flipX,
                                bool flipY) {
    _renderer.DrawSprite(sprite, dst, tint, rotation, flipX, flipY);
}

void RendererCanvas::DrawTexture(const Texture& texture, const ScreenRect& dst, Color tint, float rotation) {
    _renderer.DrawTexture(texture, dst, tint, rotation);
}

void RendererCanvas::FillRect(const ScreenRect& rect, Color color) { _renderer.FillRect(rect, color); }
void RendererCanvas::PushClip(const ScreenRect& rect) { _renderer.PushClip(rect); }
void RendererCanvas::PopClip() { _renderer.PopClip(); }
// UiLabel::Draw frees its surface as soon as this returns, so the texture must not go on reading
// from it.
std::shared_ptr<Texture> RendererCanvas::CreateTexture(SDL_Surface* surface) { return _renderer.CreateTexture(surface); }

} // namespace Platform
