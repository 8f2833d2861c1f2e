/*
 * Rasterises text at screen resolution, keeps the result as a texture and places it in the label's
 * rectangle. Measuring and drawing take their settings from the same kind of key, so they agree on
 * font size and wrapping, and Draw compares keys to see whether its texture still fits. Lengths
 * are multiplied by the root's scale for rendering and divided by it for layout.
 */
#include "platform/ui/UiLabel.h"
#include <SDL.h>
#include <cmath>
#include "platform/assets/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiCanvas.h"
#include "platform/ui/UiRoot.h"

namespace Platform {

UiLabel::RenderKey UiLabel::KeyFor(float scale, float rectWidth) const {
    // 0 stands for no wrapping, so a wrap width that rounds to 0 is raised to 1. At scale 0.5 a
    // width of 300 wraps at 150 pixels and font size 36 becomes 18.
    int wrapWidth = _wrap ? std::max(1, static_cast<int>(std::lround(rectWidth * scale))) : 0;
    return {_text, std::max(1, static_cast<int>(std::lround(_fontSize * scale))), _bold, wrapWidth, _alignment,
            _lineSpacing};
}

TextSettings UiLabel::SettingsFor(const RenderKey& key) {
    TextSettings s;
    s.pixelSize = key.pixelSize;
    s.weight = key.bold ? FontWeight::Bold : FontWeight::Regular;
    s.wrapWidth = key.wrapWidth;
    s.align = key.align;
    s.lineSpacing = key.lineSpacing;
    return s;
}

// Only lays the text out; the cached texture and the render count stay as they are.
Vec2 UiLabel::PreferredSize() {
    auto root = gameObject().GetComponentInParent<UiRoot>();
    if (!root) return {};
    Fonts* fonts = root->GetFonts();
    if (!fonts) return {};
    auto rect = gameObject().GetComponent<RectTransform>();
    float scale = root->Scale();
    TextLayout layout = fonts->Layout(_text, SettingsFor(KeyFor(scale, rect ? rect->Size().x : 0)));
    return {layout.width / scale, layout.height / scale};
}

void UiLabel::Draw(const UiDrawContext& context, float groupAlpha) {
    auto rect = gameObject().GetComponent<RectTransform>();
    if (!rect || !context.fonts) return;
    float scale = context.root.Scale();
    UiRect local = rect->LocalRect();
    RenderKey key = KeyFor(scale, local.w);
    bool lost = _texture && !_texture->Raw(); // the graphics device went away
    if (!_rendered || !(*_rendered == key) || lost) {
        // Stored before rendering, so text that yields no texture is not tried again until the key
        // changes.
        _rendered = key;
        _texture.reset();
        _textureW = _textureH = 0;
        _renderScale = scale;
        if (!key.text.empty()) {
            SDL_Surface* surface = context.fonts->Render(key.text, SettingsFor(key));
            if (surface) {
                ++_renders;
                _textureW = surface->w;
                _textureH = surface->h;
                _texture = context.canvas.CreateTexture(surface);
                Fonts::FreeSurface(surface);
            }
        }
    }
    if (!_texture || _textureW <= 0) return;

    // The text block in the label's own space, placed in the rectangle by the alignment.
    float bw = _textureW / _renderScale, bh = _textureH / _renderScale;
    // A texture 200 pixels wide, rendered at scale 0.5, is 400 reference pixels wide; centred in a
    // rectangle of width 600 that starts at -300, it starts at -200.
    float x = _alignment == TextAlign::Left ? local.x
              : _alignment == TextAlign::Right ? local.x + local.w - bw
                                               : local.x + (local.w - bw) / 2;
    float y = _verticalAlignment == VerticalAlign::Bottom ? local.y
              : _verticalAlignment == VerticalAlign::Top ? local.y + local.h - bh
                                                          : local.y + (local.h - bh) / 2;
    auto quad = context.root.ToScreenQuad(gameObject(), {x, y, bw, bh});
    if (quad.rotation == 0) { // whole pixels keep unscaled text crisp
        quad.rect.x = std::round(quad.rect.x);
        quad.rect.y = std::round(quad.rect.y);
    }
    Color tint = _color;
    tint.a *= groupAlpha;
    context.canvas.DrawTexture(*_texture, quad.rect, tint, quad.rotation);
}

} // namespace Platform
