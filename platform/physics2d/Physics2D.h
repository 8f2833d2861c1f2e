#pragma once
#include <limits>
#include <vector>
#include "platform/core/Math.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/scene/Handle.h"

namespace Platform {

class Scene;

struct RaycastHit2D {
    Handle<Collider2D> collider; // none when nothing was hit
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return static_cast<bool>(collider); }
};

// Queries over every live collider of a scene (active object, enabled collider, layer in the mask).
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr int kAllLayers = ~0;

    // A collider containing the point: the one nearest the camera (lowest world z), the first in
    // tree order on a tie; none if no collider contains it.
    static Handle<Collider2D> OverlapPoint(const Scene& scene, Vec2 worldPoint, int layerMask = kAllLayers);
    // All colliders containing the point, by world z, then tree order.
    static std::vector<Handle<Collider2D>> OverlapPointAll(const Scene& scene, Vec2 worldPoint,
                                                           int layerMask = kAllLayers);
    // The nearest collider the ray meets within distance (a collider containing the origin is met
    // at distance 0). A zero direction hits nothing.
    static RaycastHit2D Raycast(const Scene& scene, Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int layerMask = kAllLayers);
    // Every collider met, nearest first (tree order on equal distances).
    static std::vector<RaycastHit2D> RaycastAll(const Scene& scene, Vec2 origin, Vec2 direction,
                                                float distance = kInfinity, int layerMask = kAllLayers);
    // The live colliders of the scene in tree order.
    static std::vector<Handle<Collider2D>> Colliders(const Scene& scene, int layerMask = kAllLayers);
};

} // namespace Platform
