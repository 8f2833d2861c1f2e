#pragma once
#include <memory>
#include <optional>
#include <string>
#include "platform/assets/Texture.h"
#include "platform/core/Math.h"

namespace Platform {

// A picture from the assets. Its natural size is in reference pixels (the SVG's width and height,
// a PNG's pixel size); 100 reference pixels make one world unit. The texture is rasterised at the
// window's scale, so its pixel size can differ from the natural size; draw by natural size.
// Sprites are shared and cached by path: the same path gives the same Sprite object.
class Sprite {
public:
    static constexpr float kPixelsPerUnit = 100.0f;

    Sprite(std::string path, Vec2 size, Vec2 pivot = {0.5f, 0.5f})
        : _path(std::move(path)), _size(size), _pivot(pivot) {}

    // Resource path, e.g. "Background/Walls/wall_3".
    const std::string& Path() const { return _path; }
    // Last segment of the path ("wall_3").
    std::string Name() const {
        auto slash = _path.rfind('/');
        return slash == std::string::npos ? _path : _path.substr(slash + 1);
    }
    Vec2 Size() const { return _size; }
    // Normalised pivot, (0, 0) the bottom-left corner; sprites pivot on their centre.
    Vec2 Pivot() const { return _pivot; }
    Vec2 WorldSize() const { return _size / kPixelsPerUnit; }

    // None when assets run without a renderer (headless checks and tests).
    const std::shared_ptr<Texture>& GetTexture() const { return _texture; }
    void SetTexture(std::shared_ptr<Texture> texture) { _texture = std::move(texture); }
    // Set when the picture is one colour throughout (a fade, a tint plate): renderers may fill
    // its rectangle instead of scaling the texture, which gives the same pixels for less work.
    const std::optional<Color>& SolidColor() const { return _solid; }
    void SetSolidColor(std::optional<Color> color) { _solid = color; }

private:
    std::string _path;
    Vec2 _size;
    Vec2 _pivot;
    std::shared_ptr<Texture> _texture;
    std::optional<Color> _solid;
};

} // namespace Platform
