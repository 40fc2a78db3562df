#pragma once
// What a ray cast reports about one collider it hit. A plain value: it crosses to scripts by copy.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::engine {

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    /// The collider component that was hit; null when the hit record is empty.
    std::shared_ptr<Component> collider;
};

}  // namespace stalwyn::engine
