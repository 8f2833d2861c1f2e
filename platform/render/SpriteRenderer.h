#pragma once
#include <memory>
#include <optional>
#include <vector>
#include "platform/assets/Sprite.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace Platform {

class Scene;

// Shows a sprite at its object's world position (the sprite's pivot), rotation and scale. The
// visible size is the sprite's natural size in world units times the object's lossy scale; a
// negative scale mirrors. Drawn by sorting order (lower first), then in tree order.
class SpriteRenderer : public Component {
public:
    const std::shared_ptr<Sprite>& GetSprite() const { return _sprite; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color c) { _color = c; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool f) { _flipX = f; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool f) { _flipY = f; }

    // A plate around the picture, drawn with it: the world rectangle (centre, size) is filled
    // with colour times the renderer's colour wherever the picture's own rectangle is not (and one
    // pixel under its edge), in bands that do not overlap each other. A soft-edged picture whose
    // edge matches the plate then reads as a window cut into it.
    struct Surround {
        Vec2 center;
        Vec2 size;
        Color color{0, 0, 0, 1};
        bool operator==(const Surround&) const = default;
    };
    const std::optional<Surround>& GetSurround() const { return _surround; }
    void SetSurround(std::optional<Surround> surround) { _surround = surround; }

    // Visible size in world units (zero without a sprite); signs of the scale are dropped.
    Vec2 WorldSize() const;
    // World-space centre of the drawn picture (the sprite's pivot is its centre).
    Vec2 WorldCenter() const;

    // The renderers drawn for the scene, in draw order: active and enabled, with a sprite, on a
    // layer in layerMask.
    static std::vector<Handle<SpriteRenderer>> DrawOrder(const Scene& scene, int layerMask = ~0);

private:
    std::shared_ptr<Sprite> _sprite;
    Color _color{1, 1, 1, 1};
    int _sortingOrder = 0;
    bool _flipX = false, _flipY = false;
    std::optional<Surround> _surround;
};

} // namespace Platform
