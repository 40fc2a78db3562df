#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace stalwyn::physics {

WorldShape SphereCollider::worldShape() const {
    WorldSphere sphere;
    const engine::Node* n = node();
    if (n == nullptr) return sphere;
    const Vector3 s = glm::abs(n->lossyScale());
    sphere.center = n->TransformPoint(center);
    sphere.radius = std::abs(radius) * std::max({s.x, s.y, s.z});
    return sphere;
}

bool SphereCollider::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(), {center.x, center.y, center.z, radius});
    return true;
}

}  // namespace stalwyn::physics
