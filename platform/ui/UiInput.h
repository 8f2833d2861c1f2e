#pragma once
#include <memory>
#include "platform/assets/Assets.h"
#include "platform/input/Input.h"
#include "platform/ui/UiRoot.h"

namespace Platform {

// This frame's primary button as the UI root takes it.
inline PointerState PointerFrom(const Input& input) {
    return {input.MousePosition(), input.GetMouseButtonDown(0), input.GetMouseButton(0), input.GetMouseButtonUp(0)};
}

// UI images find their sprites by path in these assets. The root keeps only a weak reference.
inline void UseAssets(UiRoot& root, const std::shared_ptr<Assets>& assets) {
    std::weak_ptr<Assets> weak = assets;
    root.SetSpriteSource([weak](const std::string& path) -> std::shared_ptr<Sprite> {
        auto a = weak.lock();
        return a ? a->TryLoadSprite(path) : nullptr;
    });
}

} // namespace Platform
