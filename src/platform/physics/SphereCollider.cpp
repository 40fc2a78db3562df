/*
 * Turns a sphere collider's local settings into its world-space sphere and into the plain numbers
 * that describe its shape.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/Node.h"

namespace stalwyn::physics {

WorldShape SphereCollider::worldShape() const {
    WorldSphere sphere;
    const engine::Node* n = node();
    // Without a node the result is the default sphere, radius 0.5 at the origin.
    if (n == nullptr) return sphere;
    const Vector3 s = glm::abs(n->lossyScale());
    sphere.center = n->TransformPoint(center);
    // A scale of (1, -3, 2) turns radius 0.5 into 1.5.
    sphere.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return sphere;
}

int SphereCollider::shapeParams(ShapeParams& out) const {
    const float values[] = {center.x, center.y, center.z, radius};
    std::copy(std::begin(values), std::end(values), out.begin());
    return static_cast<int>(std::size(values));
}

}  // namespace stalwyn::physics
