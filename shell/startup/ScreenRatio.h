#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRoot.h"

namespace Common {

// Scales a UI image with the screen width: its rectangle becomes the sprite's size times
// screen width / sprite width / 1.76 x 0.95, set again only when that scale changes.
class ScreenRatio : public Platform::Component {
public:
    static float ScaleFor(float screenWidth, float spriteWidth) { return screenWidth / spriteWidth / 1.76f * 0.95f; }

    float AppliedScale() const { return _scale; }
    Platform::Vec2 SpriteSize() const { return _size; }

    // The UI root whose screen width is used when the image is not below one.
    void Inject(Platform::Container& container) override;
    void Start() override;
    void Update() override;

    Platform::Handle<Platform::RectTransform> _anchor; // the rectangle (this object's when not set)
    Platform::Handle<Platform::UiImage> _image;       // the image (this object's when not set)

private:
    int ScreenWidth() const;

    Platform::Vec2 _size;
    float _scale = -1; // no scale applied yet
    Platform::Handle<Platform::UiRoot> _root;
};

} // namespace Common
