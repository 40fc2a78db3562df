/*
 * Turns a capsule set in local space into a world segment and radius, and packs its settings into
 * a flat float list.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

#include "platform/engine/Node.h"

namespace stalwyn::physics {

WorldShape CapsuleCollider::worldShape() const {
    WorldCapsule capsule;
    const engine::Node* n = node();
    if (n == nullptr) return capsule;
    // Out-of-range directions fall back to the vertical axis rather than index past the vector.
    const int axis = direction >= 0 && direction <= 2 ? direction : 1;
    const Vector3 s = glm::abs(n->lossyScale());
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
    capsule.radius = std::abs(radius) * across;
    const float length = std::abs(height) * s[axis];
    // Half the segment between the cap centers: height 2 and radius 0.5 give 0.5. At zero both
    // ends meet.
    const float half = std::max(0.0f, length * 0.5f - capsule.radius);
    Vector3 unit(0.0f);
    unit[axis] = 1.0f;
    const Vector3 c = n->TransformPoint(center);
    // Only rotated, because half already includes the scale; the center goes through the full
    // transform.
    const Vector3 along = n->rotation() * unit * half;
    capsule.a = c - along;
    capsule.b = c + along;
    return capsule;
}

int CapsuleCollider::shapeParams(ShapeParams& out) const {
    // The direction travels as its raw bits, so it must be read back with a bit cast, not as a
    // number.
    const float values[] = {center.x, center.y, center.z, radius, height, std::bit_cast<float>(direction)};
    std::copy(std::begin(values), std::end(values), out.begin());
    return static_cast<int>(std::size(values));
}

}  // namespace stalwyn::physics
