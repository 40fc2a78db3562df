#pragma once
// Collider shapes placed in the world, and the exact geometry the physics world runs on them:
// overlap between any two shapes, point containment and the first hit of a ray.
#include <optional>
#include <variant>

#include "platform/math/MathTypes.h"

namespace stalwyn::physics {

/// An oriented box: unit axes and half extents along them.
struct WorldBox {
    Vector3 center{0.0f};
    Vector3 axis[3] = {Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1)};
    Vector3 halfExtents{0.5f};
};

struct WorldSphere {
    Vector3 center{0.0f};
    float radius = 0.5f;
};

/// All points within `radius` of the segment a-b.
struct WorldCapsule {
    Vector3 a{0.0f};
    Vector3 b{0.0f};
    float radius = 0.5f;
};

using WorldShape = std::variant<WorldBox, WorldSphere, WorldCapsule>;

struct ShapeHit {
    float distance = 0.0f;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

/// True when the shapes share at least one point (touching counts).
bool ShapesOverlap(const WorldShape& first, const WorldShape& second);
/// True when the point lies strictly inside the shape.
bool ShapeContains(const WorldShape& shape, Vector3 point);
/// Where a ray with a unit direction first enters the shape, within maxDistance. A ray that
/// starts inside the shape does not hit it: there is no entry point to report.
std::optional<ShapeHit> RaycastShape(const WorldShape& shape, Vector3 origin, Vector3 direction,
                                     float maxDistance);

}  // namespace stalwyn::physics
