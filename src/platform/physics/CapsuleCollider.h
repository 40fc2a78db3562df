#pragma once
// A capsule collider: `center` in local space, `height` end to end along the local axis
// `direction` (0 = X, 1 = Y, 2 = Z), `radius` around it. The height scales with the node's world
// scale along that axis, the radius with the larger of the other two; a height below two radii
// leaves a sphere.
#include "platform/physics/Collider.h"

namespace stalwyn::physics {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider("CapsuleCollider") {}

    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    WorldShape worldShape() const override;

protected:
    int shapeParams(ShapeParams& out) const override;
};

}  // namespace stalwyn::physics
