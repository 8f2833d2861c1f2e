#pragma once
#include <memory>
#include <optional>
#include <string>
#include "platform/ui/Fonts.h"
#include "platform/ui/UiGraphic.h"

namespace Platform {

class Texture;

// Text set in the object's rectangle: DejaVu Sans (regular or bold) with fallback fonts for other
// scripts, size in reference pixels, aligned and optionally wrapped to the rectangle's width.
// The text is rasterised in white at the screen's scale and cached as a texture; it is rendered
// again only when the text, size, weight, alignment, line spacing, wrap width or UI scale change.
// The colour tints the cached texture, so colour and alpha changes (fades) cost no rendering.
// Labels are not raycast targets unless asked: they do not block the button beneath them.
class UiLabel : public UiGraphic {
public:
    UiLabel() { _raycastTarget = false; }

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    TextAlign Alignment() const { return _alignment; }
    void SetAlignment(TextAlign a) { _alignment = a; }
    VerticalAlign VerticalAlignment() const { return _verticalAlignment; }
    void SetVerticalAlignment(VerticalAlign a) { _verticalAlignment = a; }
    // Break lines to fit the rectangle's width (else lines only break at '\n').
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { _wrap = wrap; }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float s) { _lineSpacing = s; }

    // The size of the set text in reference pixels (zero when no root or font is at hand).
    Vec2 PreferredSize();
    // How many times the text has been rasterised.
    int RenderCount() const { return _renders; }

    void Draw(const UiDrawContext& context, float groupAlpha) override;

    std::string _text;
    float _fontSize = 36;
    bool _bold = false;
    TextAlign _alignment = TextAlign::Center;
    VerticalAlign _verticalAlignment = VerticalAlign::Middle;
    bool _wrap = true;
    float _lineSpacing = 1.0f;

private:
    struct RenderKey {
        std::string text;
        int pixelSize;
        bool bold;
        int wrapWidth;
        TextAlign align;
        float lineSpacing;
        bool operator==(const RenderKey&) const = default;
    };
    RenderKey KeyFor(float scale, float rectWidth) const;
    static TextSettings SettingsFor(const RenderKey& key);

    std::optional<RenderKey> _rendered;
    std::shared_ptr<Texture> _texture;
    int _textureW = 0, _textureH = 0;
    float _renderScale = 1;
    int _renders = 0;
};

} // namespace Platform
