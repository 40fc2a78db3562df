#pragma once
// Turns its node about an axis of the node's own space at a constant speed.
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn {

class RotateObject : public engine::Component {
public:
    RotateObject() : Component("RotateObject") {}

    /// Degrees per second of scaled time.
    float rotationSpeed = 50.0f;
    Vector3 rotationAxis{0.0f, 1.0f, 0.0f};

protected:
    void Update() override;
};

}  // namespace stalwyn
