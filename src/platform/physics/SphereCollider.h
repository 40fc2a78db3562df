#pragma once
// A sphere collider: `center` in the node's local space; the radius grows with the largest
// axis of the node's world scale, so the shape stays a sphere.
#include "platform/physics/Collider.h"

namespace stalwyn::physics {

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider("SphereCollider") {}

    Vector3 center{0.0f};
    float radius = 0.5f;

    WorldShape worldShape() const override;

protected:
    int shapeParams(ShapeParams& out) const override;
};

}  // namespace stalwyn::physics
