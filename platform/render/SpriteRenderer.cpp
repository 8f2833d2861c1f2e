/*
 * Measures a sprite in the world from its natural size and its object's transform, and lists a
 * scene's drawable sprites by walking the object tree, then sorting.
 */
#include "platform/render/SpriteRenderer.h"
#include <algorithm>
#include <cmath>
#include "platform/scene/Scene.h"

namespace Platform {

Vec2 SpriteRenderer::WorldSize() const {
    if (!_sprite) return {};
    Vec3 s = gameObject().LossyScale();
    Vec2 n = _sprite->WorldSize();
    return {n.x * std::fabs(s.x), n.y * std::fabs(s.y)};
}

Vec2 SpriteRenderer::WorldCenter() const {
    if (!_sprite) return gameObject().Position().XY();
    Vec2 pivot = _sprite->Pivot();
    Vec2 n = _sprite->WorldSize();
    // Offset from pivot to centre before the transform: a 2 by 1 sprite with pivot (0, 0) gives
    // (1, 0.5).
    Vec2 local{(0.5f - pivot.x) * n.x, (0.5f - pivot.y) * n.y};
    return gameObject().TransformPoint(local);
}

std::vector<Handle<SpriteRenderer>> SpriteRenderer::DrawOrder(const Scene& scene, int layerMask) {
    std::vector<std::shared_ptr<SpriteRenderer>> found;
    for (auto& root : scene.Roots())
        root->Visit([&](const GameObject& g) {
            if (!g.ActiveInHierarchy()) return false;
            // Masking with 31 keeps the shift within an int's bits, so layer 33 tests the same bit
            // as layer 1.
            if (((1 << (g.Layer() & 31)) & layerMask) == 0) return true;
            for (auto& c : g.Components())
                if (auto r = std::dynamic_pointer_cast<SpriteRenderer>(c))
                    if (!r->IsDestroyed() && r->Enabled() && r->_sprite) found.push_back(r);
            return true;
        });
    // Stable, so equal sorting orders keep the order of the walk.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a->_sortingOrder < b->_sortingOrder; });
    return {found.begin(), found.end()};
}

} // namespace Platform
