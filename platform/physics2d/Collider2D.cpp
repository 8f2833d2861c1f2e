/*
 * Tests points and rays against box, circle and polygon shapes in world space. The point and ray
 * queries check Live() first and the ray is normalised, so the virtual ContainsWorld and RayWorld
 * can ignore activation and rely on a unit direction. Box and polygon turn their local points into
 * world points on each call and share PolygonContains, PolygonRay and PointsBounds; the circle
 * works from its world centre and radius.
 */
#include "platform/physics2d/Collider2D.h"
#include <algorithm>
#include <cmath>
#include "platform/scene/GameObject.h"

namespace Platform {
namespace {

constexpr float kEps = 1e-5f;

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Signed shoelace area: positive for counter-clockwise points, negative for clockwise, so callers
// compare its absolute value.
float PolygonArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) a += Cross(pts[i], pts[(i + 1) % n]);
    return a / 2;
}

bool OnSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a, ap = p - a;
    float len2 = Dot(ab, ab);
    // Clamping keeps the closest point between a and b; a zero-length edge uses t = 0 and so
    // compares with a itself.
    float t = len2 > 0 ? std::clamp(Dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    Vec2 closest = a + ab * t;
    // The tolerance grows with edges longer than 1: length 10 allows 1e-4.
    return (p - closest).Length() <= kEps * std::max(1.0f, std::sqrt(len2));
}

// Even-odd containment; points on an edge count as inside. Shapes without area contain nothing.
bool PolygonContains(const std::vector<Vec2>& pts, Vec2 p) {
    size_t n = pts.size();
    if (n < 3 || std::fabs(PolygonArea(pts)) <= kEps * kEps) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vec2 a = pts[i], b = pts[j];
        if (OnSegment(p, a, b)) return true;
        // The strict comparison puts a vertex at exactly p.y on one side, so two edges passing
        // through it count as one crossing. Horizontal edges are skipped, which keeps b.y - a.y
        // nonzero.
        if ((a.y > p.y) != (b.y > p.y)) {
            float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

Bounds2D PointsBounds(const std::vector<Vec2>& pts) {
    if (pts.empty()) return {};
    Bounds2D b{pts[0], pts[0]};
    for (auto& p : pts) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

std::optional<ShapeHit> PolygonRay(const std::vector<Vec2>& pts, Vec2 o, Vec2 d, float maxDistance) {
    if (PolygonContains(pts, o)) return ShapeHit{0, o, Vec2{-d.x, -d.y}};
    if (pts.size() < 3 || std::fabs(PolygonArea(pts)) <= kEps * kEps) return std::nullopt;
    std::optional<ShapeHit> best;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
        Vec2 a = pts[i], b = pts[(i + 1) % n], e = b - a;
        float denom = Cross(d, e);
        if (std::fabs(denom) < 1e-12f) continue; // parallel
        Vec2 ao = a - o;
        // Solves o + d*t = a + e*u by cross products. For o (0,0), d (1,0) and an edge from (2,-1)
        // to (2,1), denom is 2, t = 4/2 = 2 and u = 1/2.
        float t = Cross(ao, e) / denom; // along the ray
        float u = Cross(ao, d) / denom; // along the edge
        if (t < 0 || t > maxDistance || u < -kEps || u > 1 + kEps) continue;
        if (best && best->distance <= t) continue;
        float len = e.Length();
        Vec2 normal = len > 0 ? Vec2{e.y / len, -e.x / len} : Vec2{};
        // Either winding is allowed, so the normal is flipped where needed to point against the
        // ray.
        if (Dot(normal, d) > 0) normal = normal * -1.0f;
        best = ShapeHit{t, o + d * t, normal};
    }
    return best;
}

} // namespace

Vec2 Collider2D::ToWorld(Vec2 local) const { return gameObject().TransformPoint(local + _offset); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const { return Live() && ContainsWorld(worldPoint); }

Bounds2D Collider2D::Bounds() const { return WorldBounds(); }

std::optional<ShapeHit> Collider2D::IntersectRay(Vec2 origin, Vec2 direction, float maxDistance) const {
    float len = direction.Length();
    // The negated comparison also turns away a NaN distance, while infinity passes.
    if (!Live() || len <= 0 || !(maxDistance >= 0)) return std::nullopt;
    return RayWorld(origin, direction / len, maxDistance);
}

// ---- Box ----

std::vector<Vec2> BoxCollider2D::WorldCorners() const {
    Vec2 h = _size * 0.5f;
    return {ToWorld({-h.x, -h.y}), ToWorld({h.x, -h.y}), ToWorld({h.x, h.y}), ToWorld({-h.x, h.y})};
}
bool BoxCollider2D::ContainsWorld(Vec2 p) const { return PolygonContains(WorldCorners(), p); }
Bounds2D BoxCollider2D::WorldBounds() const { return PointsBounds(WorldCorners()); }
std::optional<ShapeHit> BoxCollider2D::RayWorld(Vec2 o, Vec2 d, float maxDistance) const {
    return PolygonRay(WorldCorners(), o, d, maxDistance);
}

// ---- Circle ----

float CircleCollider2D::WorldRadius() const {
    Vec3 s = gameObject().LossyScale();
    return std::fabs(_radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}
Vec2 CircleCollider2D::WorldCenter() const { return ToWorld({0, 0}); }
bool CircleCollider2D::ContainsWorld(Vec2 p) const {
    float r = WorldRadius();
    return r > 0 && (p - WorldCenter()).Length() <= r + kEps;
}
Bounds2D CircleCollider2D::WorldBounds() const {
    Vec2 c = WorldCenter();
    float r = WorldRadius();
    return {{c.x - r, c.y - r}, {c.x + r, c.y + r}};
}
std::optional<ShapeHit> CircleCollider2D::RayWorld(Vec2 o, Vec2 d, float maxDistance) const {
    Vec2 c = WorldCenter();
    float r = WorldRadius();
    if (r <= 0) return std::nullopt;
    Vec2 oc = o - c;
    if (oc.Length() <= r) return ShapeHit{0, o, Vec2{-d.x, -d.y}};
    float b = Dot(oc, d);
    float disc = b * b - (Dot(oc, oc) - r * r);
    if (disc < 0) return std::nullopt;
    // Smaller root of the quadratic, whose leading coefficient is 1 because d has unit length.
    // Centre (0,0), radius 1, origin (-3,0), d (1,0): b = -3, disc = 9 - 8 = 1, t = 2.
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxDistance) return std::nullopt;
    Vec2 p = o + d * t;
    return ShapeHit{t, p, (p - c) / r};
}

// ---- Polygon ----

std::vector<Vec2> PolygonCollider2D::WorldPoints() const {
    std::vector<Vec2> out;
    out.reserve(_points.size());
    for (auto& p : _points) out.push_back(ToWorld(p));
    return out;
}
bool PolygonCollider2D::ContainsWorld(Vec2 p) const { return PolygonContains(WorldPoints(), p); }
Bounds2D PolygonCollider2D::WorldBounds() const { return PointsBounds(WorldPoints()); }
std::optional<ShapeHit> PolygonCollider2D::RayWorld(Vec2 o, Vec2 d, float maxDistance) const {
    return PolygonRay(WorldPoints(), o, d, maxDistance);
}

} // namespace Platform
