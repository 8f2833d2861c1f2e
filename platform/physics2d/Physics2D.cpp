/*
 * Answers point and ray queries by walking the scene on each call. Colliders gathers the
 * candidates in tree order, the two All queries test each one and sort the matches, and the
 * single-result queries take the front of that list. The sorts are stable, so equal keys keep tree
 * order.
 */
#include "platform/physics2d/Physics2D.h"
#include <algorithm>
#include "platform/scene/Scene.h"

namespace Platform {

std::vector<Handle<Collider2D>> Physics2D::Colliders(const Scene& scene, int layerMask) {
    std::vector<Handle<Collider2D>> out;
    for (auto& root : scene.Roots())
        root->Visit([&](const GameObject& g) {
            if (!g.ActiveInHierarchy()) return false;
            // Masking with 31 keeps the shift within 0 to 31; layer 3 tests the bit of value 8. A
            // mismatch still returns true, as a normal visit does, because the mask concerns this
            // object's own colliders and not its children.
            if (((1 << (g.Layer() & 31)) & layerMask) == 0) return true;
            for (auto& c : g.Components())
                if (auto col = std::dynamic_pointer_cast<Collider2D>(c))
                    if (col->Live()) out.emplace_back(col);
            return true;
        });
    return out;
}

std::vector<Handle<Collider2D>> Physics2D::OverlapPointAll(const Scene& scene, Vec2 p, int layerMask) {
    std::vector<Handle<Collider2D>> out;
    for (auto& h : Colliders(scene, layerMask))
        if (h->OverlapPoint(p)) out.push_back(h);
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a->gameObject().Position().z < b->gameObject().Position().z;
    });
    return out;
}

Handle<Collider2D> Physics2D::OverlapPoint(const Scene& scene, Vec2 p, int layerMask) {
    auto all = OverlapPointAll(scene, p, layerMask);
    return all.empty() ? Handle<Collider2D>() : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Scene& scene, Vec2 origin, Vec2 direction, float distance,
                                                int layerMask) {
    std::vector<RaycastHit2D> out;
    // Leaves before the scene walk, since no collider can be hit.
    if (direction.Length() <= 0) return out;
    for (auto& h : Colliders(scene, layerMask))
        if (auto hit = h->IntersectRay(origin, direction, distance))
            out.push_back(RaycastHit2D{h, hit->point, hit->normal, hit->distance});
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return out;
}

RaycastHit2D Physics2D::Raycast(const Scene& scene, Vec2 origin, Vec2 direction, float distance, int layerMask) {
    auto all = RaycastAll(scene, origin, direction, distance, layerMask);
    return all.empty() ? RaycastHit2D{} : all.front();
}

} // namespace Platform
