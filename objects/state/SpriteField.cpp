/*
 * Turns an authored path into a loaded sprite, and compares sprites by picture.
 */
#include "objects/state/SpriteField.h"
#include <stdexcept>
#include "platform/assets/Assets.h"
#include "platform/di/Container.h"
#include "platform/scene/GameObject.h"

namespace Tessel {

void SpriteField::Resolve(Platform::Container& container, const Platform::GameObject& owner) {
    if (sprite || path.empty()) return;
    auto assets = container.TryResolve<Platform::Assets>();
    if (!assets) return;
    try {
        sprite = assets->LoadSprite(path);
    } catch (const std::exception& e) {
        // The owner's path goes in front so that a failed load tells which object asked for the
        // sprite.
        throw std::runtime_error("'" + owner.Path() + "': " + e.what());
    }
}

bool SameSprite(const std::shared_ptr<Platform::Sprite>& a, const std::shared_ptr<Platform::Sprite>& b) {
    if (a == b) return true;
    // The pointers differ here, so at most one is null, and an empty sprite never matches a set
    // one.
    return a && b && a->Path() == b->Path();
}

} // namespace Tessel
