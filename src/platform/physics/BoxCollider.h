#pragma once
// A box collider: `center` and `size` in the node's local space.
#include "platform/physics/Collider.h"

namespace stalwyn::physics {

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider("BoxCollider") {}

    Vector3 center{0.0f};
    Vector3 size{1.0f};

    WorldShape worldShape() const override;

protected:
    int shapeParams(ShapeParams& out) const override;
};

}  // namespace stalwyn::physics
