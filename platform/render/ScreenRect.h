#pragma once
#include <algorithm>
#include "platform/core/Math.h"

namespace Platform {

// A rectangle in screen pixels. Screen space throughout the platform: origin at the bottom-left
// corner of the window, x right, y up, one unit per output pixel.
struct ScreenRect {
    float x = 0, y = 0, w = 0, h = 0; // (x, y) is the bottom-left corner

    constexpr ScreenRect() = default;
    constexpr ScreenRect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    static constexpr ScreenRect FromCenter(Vec2 c, Vec2 size) {
        return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    }

    constexpr Vec2 Min() const { return {x, y}; }
    constexpr Vec2 Max() const { return {x + w, y + h}; }
    constexpr Vec2 Center() const { return {x + w / 2, y + h / 2}; }
    constexpr Vec2 Size() const { return {w, h}; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    ScreenRect Intersect(const ScreenRect& o) const {
        float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    constexpr bool operator==(const ScreenRect&) const = default;
};

} // namespace Platform
