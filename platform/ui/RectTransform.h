#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

// A rectangle in a UI object's own space, in reference pixels: (x, y) is the bottom-left corner.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr bool Contains(Vec2 p) const { return w > 0 && h > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool operator==(const UiRect&) const = default;
};

// The rectangle of a UI object. The object's transform places its pivot: the local position is
// in reference pixels from the parent's pivot (its centre unless moved), and rotation and scale
// turn and scale the rectangle about the pivot.
class RectTransform : public Component {
public:
    // Size in reference pixels. A stretched rectangle takes its parent's size (the UI root's
    // canvas for a view directly under the root).
    Vec2 Size() const;
    void SetSize(Vec2 size) { _size = size; }
    // Normalised point of the rectangle that sits at the object's position; (0.5, 0.5) the centre.
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot) { _pivot = pivot; }
    bool Stretch() const { return _stretch; }
    void SetStretch(bool stretch) { _stretch = stretch; }

    // The rectangle in the object's own space: (-pivot.x * w, -pivot.y * h, w, h).
    UiRect LocalRect() const;
    // Sets size and pivot so that LocalRect() becomes (left, bottom, width, height).
    void SetLocalRect(float left, float bottom, float width, float height);

    Vec2 _size{100, 100};
    Vec2 _pivot{0.5f, 0.5f};
    bool _stretch = false;
};

} // namespace Platform
