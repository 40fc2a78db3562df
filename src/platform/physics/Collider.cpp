/*
 * Builds a collider's world shape on demand and keeps it behind a key: the shape's own values,
 * then the local transform of its node and of each ancestor up to the root. While the key still
 * matches bit for bit, cachedWorldShape hands out the stored shape. Enabling and disabling the
 * component adds it to and removes it from the physics world.
 */
#include "platform/physics/Collider.h"

#include <bit>
#include <cstdint>

#include "platform/engine/Node.h"
#include "platform/physics/PhysicsWorld.h"

namespace stalwyn::physics {

Collider::~Collider() = default;

int Collider::shapeParams(ShapeParams&) const { return -1; }

namespace {

constexpr size_t kLevelSize = 10;

/// The local transform of one node of the chain, as it goes into a shape key.
std::array<float, kLevelSize> Level(const engine::Node& n) {
    const Vector3 p = n.localPosition(), s = n.localScale();
    const Quaternion r = n.localRotation();
    return {p.x, p.y, p.z, r.w, r.x, r.y, r.z, s.x, s.y, s.z};
}

/// Bit for bit, so a value that did not change always matches (NaN too) and -0 differs from 0.
bool SameBits(const float* a, const float* b, size_t n) {
    bool same = true;
    for (size_t i = 0; i < n; ++i) same &= std::bit_cast<uint32_t>(a[i]) == std::bit_cast<uint32_t>(b[i]);
    return same;
}

}  // namespace

bool Collider::ShapeKeyMatches(const ShapeParams& params, int count) const {
    if (!shapeKeyed_) return false;
    const size_t n = static_cast<size_t>(count);
    if (shapeKey_.size() < n || !SameBits(shapeKey_.data(), params.data(), n)) return false;
    size_t at = n;
    for (const engine::Node* node = this->node(); node != nullptr; node = node->parent(), at += kLevelSize) {
        const auto level = Level(*node);
        if (shapeKey_.size() < at + kLevelSize || !SameBits(shapeKey_.data() + at, level.data(), kLevelSize))
            return false;
    }
    // The walk has to end exactly at the key's end. With 3 shape values and 2 nodes the key holds
    // 3 + 2 * 10 = 23 floats; once the node loses its parent the walk ends at 13 and the shape is
    // rebuilt.
    return at == shapeKey_.size();
}

const WorldShape& Collider::cachedWorldShape() const {
    ShapeParams params{};
    const int count = shapeParams(params);
    if (count < 0) {
        // With no list of values a change could go unnoticed, so the key is marked unusable and
        // the shape is built on each call.
        shapeKeyed_ = false;
        shape_ = worldShape();
        return shape_;
    }
    if (ShapeKeyMatches(params, count)) return shape_;
    shapeKey_.assign(params.begin(), params.begin() + count);
    for (const engine::Node* n = node(); n != nullptr; n = n->parent()) {
        const auto level = Level(*n);
        shapeKey_.insert(shapeKey_.end(), level.begin(), level.end());
    }
    shape_ = worldShape();
    shapeKeyed_ = true;
    return shape_;
}

bool Collider::InteractsWithLayer(int layer) const {
    // Masking keeps the shift within 0..31, as a shift by 32 or more is undefined.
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
