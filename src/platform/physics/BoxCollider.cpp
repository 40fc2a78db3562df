/*
 * Turns a box set in the node's local space into an oriented world box, and packs its settings
 * into a flat float list.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/engine/Node.h"

namespace stalwyn::physics {

WorldShape BoxCollider::worldShape() const {
    WorldBox box;
    const engine::Node* n = node();
    if (n == nullptr) return box;
    const Quaternion rotation = n->rotation();
    box.center = n->TransformPoint(center);
    for (int i = 0; i < 3; ++i) {
        Vector3 unit(0.0f);
        unit[i] = 1.0f;
        // The axes carry rotation only; scale goes into the half extents.
        box.axis[i] = rotation * unit;
    }
    // The absolute value absorbs mirrored scales: size 2 at scale -3 gives 3.
    box.halfExtents = glm::abs(size * n->lossyScale()) * 0.5f;
    return box;
}

int BoxCollider::shapeParams(ShapeParams& out) const {
    const float values[] = {center.x, center.y, center.z, size.x, size.y, size.z};
    std::copy(std::begin(values), std::end(values), out.begin());
    return static_cast<int>(std::size(values));
}

}  // namespace stalwyn::physics
