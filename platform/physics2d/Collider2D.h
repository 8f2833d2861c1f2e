#pragma once
#include <optional>
#include <vector>
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

namespace Platform {

// An axis-aligned box in world space.
struct Bounds2D {
    Vec2 min, max;
    Vec2 Center() const { return (min + max) * 0.5f; }
    Vec2 Size() const { return max - min; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// Where a ray meets a shape: distance along the (unit) direction, point and outward normal.
struct ShapeHit {
    float distance = 0;
    Vec2 point;
    Vec2 normal;
};

// A 2D hit shape in its object's local space (offset, then the shape), placed by the object's world
// transform: position, rotation and scale of the whole parent chain. The collider of an inactive
// object, or a disabled collider, contains nothing and is never hit. Points on the outline count
// as inside.
class Collider2D : public Component {
public:
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset) { _offset = offset; }

    // Whether the world point is inside (false while inactive or disabled).
    bool OverlapPoint(Vec2 worldPoint) const;
    // World-space bounding box of the shape; its centre is the collider's centre.
    Bounds2D Bounds() const;
    Vec2 Center() const { return Bounds().Center(); }
    // The first point where the ray enters the shape within maxDistance (distance 0 when the origin
    // is inside); none while inactive or disabled. direction need not be unit length.
    std::optional<ShapeHit> IntersectRay(Vec2 origin, Vec2 direction, float maxDistance) const;
    bool Live() const { return IsActiveAndEnabled(); }

protected:
    // The shape in world space, ignoring activation.
    virtual bool ContainsWorld(Vec2 p) const = 0;
    virtual Bounds2D WorldBounds() const = 0;
    virtual std::optional<ShapeHit> RayWorld(Vec2 origin, Vec2 unitDir, float maxDistance) const = 0;
    // Local (offset-applied) point to world.
    Vec2 ToWorld(Vec2 local) const;

private:
    Vec2 _offset;
};

// A rectangle of Size centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size) { _size = size; }
    // The four corners in world space, counter-clockwise from the bottom-left (of local space).
    std::vector<Vec2> WorldCorners() const;

protected:
    bool ContainsWorld(Vec2 p) const override;
    Bounds2D WorldBounds() const override;
    std::optional<ShapeHit> RayWorld(Vec2 origin, Vec2 unitDir, float maxDistance) const override;

private:
    Vec2 _size{1, 1};
};

// A circle of Radius around the offset. It stays a circle under non-uniform scale: the world radius
// is the radius times the larger of |scale x| and |scale y|.
class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return _radius; }
    void SetRadius(float r) { _radius = r; }
    float WorldRadius() const;
    Vec2 WorldCenter() const;

protected:
    bool ContainsWorld(Vec2 p) const override;
    Bounds2D WorldBounds() const override;
    std::optional<ShapeHit> RayWorld(Vec2 origin, Vec2 unitDir, float maxDistance) const override;

private:
    float _radius = 0.5f;
};

// A closed polygon (one path, any winding, convex or not; even-odd rule), points relative to the
// offset. Fewer than three points contain nothing.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points) { _points = std::move(points); }
    std::vector<Vec2> WorldPoints() const;

protected:
    bool ContainsWorld(Vec2 p) const override;
    Bounds2D WorldBounds() const override;
    std::optional<ShapeHit> RayWorld(Vec2 origin, Vec2 unitDir, float maxDistance) const override;

private:
    std::vector<Vec2> _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace Platform
