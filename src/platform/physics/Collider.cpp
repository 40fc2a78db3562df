#include "platform/physics/Collider.h"

#include <cstring>

#include "platform/engine/Node.h"
#include "platform/physics/PhysicsWorld.h"

namespace stalwyn::physics {

Collider::~Collider() = default;

bool Collider::AppendShapeKey(std::vector<float>&) const { return false; }

const WorldShape& Collider::cachedWorldShape() const {
    // Scratch for the key of this call; queries run on the main thread only.
    static std::vector<float> key;
    key.clear();
    if (!AppendShapeKey(key)) {
        shapeKeyed_ = false;
        shape_ = worldShape();
        return shape_;
    }
    for (const engine::Node* n = node(); n != nullptr; n = n->parent()) {
        const Vector3 p = n->localPosition(), s = n->localScale();
        const Quaternion r = n->localRotation();
        key.insert(key.end(), {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z});
    }
    if (shapeKeyed_ && key.size() == shapeKey_.size() &&
        std::memcmp(key.data(), shapeKey_.data(), key.size() * sizeof(float)) == 0)
        return shape_;
    shape_ = worldShape();
    shapeKey_.swap(key);
    shapeKeyed_ = true;
    return shape_;
}

bool Collider::InteractsWithLayer(int layer) const {
    const unsigned bit = 1u << (static_cast<unsigned>(layer) & 31u);
    return (static_cast<unsigned>(includeLayers) & bit) != 0 &&
           (static_cast<unsigned>(excludeLayers) & bit) == 0;
}

void Collider::OnEnable() {
    PhysicsWorld::Get().Add(*this);
}

void Collider::OnDisable() {
    PhysicsWorld::Get().Remove(*this);
}

}  // namespace stalwyn::physics
