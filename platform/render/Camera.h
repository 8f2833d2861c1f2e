#pragma once
#include "platform/core/Math.h"
#include "platform/render/ScreenRect.h"

namespace Platform {

// The room's orthographic camera. It shows a view of fixed aspect (10.8 x 19.2 world units, centred
// on its position, 100 px per unit at the 1080 x 1920 reference) fitted into the screen and
// letterboxed (bars left/right on wider screens, top/bottom on taller ones).
// Screen coordinates: pixels, origin bottom-left, y up (see ScreenRect). A screen point's z is the
// depth in front of the camera: ScreenToWorld gives z = camera z + screen z, WorldToScreen the reverse.
class Camera {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;
    static constexpr float kPixelsPerUnit = 100.0f; // at the reference size
    static constexpr float kAspect = kReferenceWidth / kReferenceHeight;

    Camera() = default;
    Camera(int screenWidth, int screenHeight) { SetScreenSize(screenWidth, screenHeight); }

    // The frame loop keeps this equal to the window's output size.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return _screenW; }
    int ScreenHeight() const { return _screenH; }

    Vec3 Position() const { return _position; }
    void SetPosition(Vec3 p) { _position = p; }
    // Half the visible height in world units (9.6 by default).
    float OrthographicSize() const { return _size; }
    void SetOrthographicSize(float halfHeight) { _size = halfHeight > 0 ? halfHeight : _size; }
    float ViewWidth() const { return 2 * _size * kAspect; }
    float ViewHeight() const { return 2 * _size; }

    // Layers drawn (bit per layer, all by default) and the colour filled behind the sprites inside
    // the viewport (transparent by default: the frame's clear colour shows, and no time is spent).
    int CullingMask() const { return _cullingMask; }
    void SetCullingMask(int mask) { _cullingMask = mask; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color c) { _background = c; }

    // The letterboxed area the view occupies, in screen pixels.
    ScreenRect Viewport() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // Screen pixels per reference pixel (viewport height / 1920 at the default size).
    float ReferenceScale() const { return Viewport().h / kReferenceHeight; }

    Vec3 ScreenToWorld(Vec3 screen) const;
    Vec3 WorldToScreen(Vec3 world) const;

private:
    int _screenW = 540, _screenH = 960;
    Vec3 _position{0, 0, -10};
    float _size = kReferenceHeight / kPixelsPerUnit / 2;
    int _cullingMask = ~0;
    Color _background{0, 0, 0, 0};
};

} // namespace Platform
