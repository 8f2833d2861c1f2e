/*
 * Fits a fixed-aspect view into the screen and converts points between pixels and world units
 * through that viewport's centre and scale.
 */
#include "platform/render/Camera.h"

namespace Platform {

void Camera::SetScreenSize(int width, int height) {
    // At least 1, so Viewport() never divides by a zero height.
    _screenW = width > 0 ? width : 1;
    _screenH = height > 0 ? height : 1;
}

ScreenRect Camera::Viewport() const {
    float sw = static_cast<float>(_screenW), sh = static_cast<float>(_screenH);
    // Wider than the view: full height, bars at the sides. 1920 x 1080 gives w = 607.5 and x =
    // 656.25.
    if (sw / sh > kAspect) {
        float w = sh * kAspect;
        return {(sw - w) / 2, 0, w, sh};
    }
    float h = sw / kAspect;
    return {0, (sh - h) / 2, sw, h};
}

float Camera::PixelsPerUnit() const { return Viewport().h / ViewHeight(); }

Vec3 Camera::ScreenToWorld(Vec3 s) const {
    ScreenRect vp = Viewport();
    Vec2 c = vp.Center();
    float ppu = vp.h / ViewHeight();
    return {_position.x + (s.x - c.x) / ppu, _position.y + (s.y - c.y) / ppu, _position.z + s.z};
}

Vec3 Camera::WorldToScreen(Vec3 w) const {
    ScreenRect vp = Viewport();
    Vec2 c = vp.Center();
    float ppu = vp.h / ViewHeight();
    return {c.x + (w.x - _position.x) * ppu, c.y + (w.y - _position.y) * ppu, w.z - _position.z};
}

} // namespace Platform
