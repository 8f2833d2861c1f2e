/*
 * Sizes an image's rectangle from the screen width and the sprite width, which Start measures
 * once. Update works the scale out each frame but writes the rectangle only when it differs from
 * the last one applied.
 */
#include "shell/startup/ScreenRatio.h"
#include <cmath>
#include "platform/assets/Sprite.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"

namespace Common {

void ScreenRatio::Inject(Platform::Container& container) {
    if (auto root = container.TryResolve<Platform::UiRoot>()) _root = root;
}

void ScreenRatio::Start() {
    if (!_anchor) _anchor = GetComponent<Platform::RectTransform>();
    if (!_image) _image = GetComponent<Platform::UiImage>();
    if (auto image = _image.Lock())
        if (auto& sprite = image->GetSprite()) _size = {std::fabs(sprite->Size().x), std::fabs(sprite->Size().y)};
}

// A UI root above this object wins over the injected one; with neither the width is 0, which makes
// Update leave the rectangle alone.
int ScreenRatio::ScreenWidth() const {
    if (auto root = gameObject().GetComponentInParent<Platform::UiRoot>()) return root->ScreenWidth();
    if (auto root = _root.Lock()) return root->ScreenWidth();
    return 0;
}

void ScreenRatio::Update() {
    auto anchor = _anchor.Lock();
    int width = ScreenWidth();
    if (!anchor || width <= 0 || _size.x <= 0) return; // nothing to scale against
    float scale = ScaleFor(static_cast<float>(width), _size.x);
    if (scale == _scale) return;
    anchor->SetSize(_size * scale);
    _scale = scale;
}

} // namespace Common
