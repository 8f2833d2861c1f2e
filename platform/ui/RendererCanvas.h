/*
 * Adapts the renderer to the canvas interface, so UI code can draw through virtual calls without
 * knowing the renderer.
 */
#pragma once
#include "platform/ui/UiCanvas.h"

namespace Platform {

// Declaring the class is enough here, since the header only holds a reference.
class Renderer;

// The UI canvas of the game window: draws through the platform renderer.
class RendererCanvas : public UiCanvas {
public:
    explicit RendererCanvas(Renderer& renderer) : _renderer(renderer) {}
    void DrawSprite(Sprite& sprite, const ScreenRect& dst, Color tint, float rotation, bool flipX,
                    bool flipY) override;
    void DrawTexture(const Texture& texture, const ScreenRect& dst, Color tint, float rotation) override;
    void FillRect(const ScreenRect& rect, Color color) override;
    void PushClip(const ScreenRect& rect) override;
    void PopClip() override;
    std::shared_ptr<Texture> CreateTexture(SDL_Surface* surface) override;

private:
    // Not owned: the renderer must outlive this canvas.
    Renderer& _renderer;
};

} // namespace Platform
