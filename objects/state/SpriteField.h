#pragma once
#include <memory>
#include <string>

namespace Platform {
class Container;
class GameObject;
class Sprite;
} // namespace Platform

namespace Tessel {

// A sprite authored by resource path ("Room/Drawer/open"). Scene files give the path; the sprite
// itself is loaded through the container's assets when the component is injected. A sprite set
// from code is kept as it is.
struct SpriteField {
    std::string path;
    std::shared_ptr<Platform::Sprite> sprite;

    // Loads the sprite by path unless it is already there or no path was given. Without assets in
    // the container the field stays empty. A path the assets do not hold raises
    // std::runtime_error naming the owner object and the path.
    void Resolve(Platform::Container& container, const Platform::GameObject& owner);
};

// The same picture: the same sprite object, or sprites of the same resource path.
bool SameSprite(const std::shared_ptr<Platform::Sprite>& a, const std::shared_ptr<Platform::Sprite>& b);

} // namespace Tessel
