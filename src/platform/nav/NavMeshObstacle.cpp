/*
 * Mirrors an enabled, carving obstacle as one cylinder in NavWorld. Sync adds, updates or releases
 * that cylinder according to the present state, and LateUpdate calls it again after enough
 * movement. slot_ is -1 while nothing is registered.
 */
#include "platform/nav/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/nav/NavWorld.h"

namespace stalwyn::nav {

namespace {

NavCarve CarveOf(const NavMeshObstacle& o, const engine::Node& node) {
    NavCarve carve;
    const Vector3 s = glm::abs(node.lossyScale());
    const Vector3 c = node.TransformPoint(o.center);
    if (o.shape == NavMeshObstacleShape::Capsule) {
        carve.radius = std::abs(o.radius) * std::max(s.x, s.z);
        carve.height = std::abs(o.height) * s.y;
    } else {
        // Half the diagonal of the scaled footprint: a 3 by 4 box at scale 1 gives 0.5 * 5 = 2.5,
        // which covers its corners at any yaw.
        carve.radius = 0.5f * std::sqrt(o.size.x * s.x * o.size.x * s.x + o.size.z * s.z * o.size.z * s.z);
        carve.height = std::abs(o.size.y) * s.y;
    }
    carve.bottom = c - Vector3(0.0f, carve.height * 0.5f, 0.0f);
    return carve;
}

}  // namespace

void NavMeshObstacle::setCarving(bool carving) {
    if (carving_ == carving) return;
    carving_ = carving;
    Sync();
}

void NavMeshObstacle::Release() {
    if (slot_ >= 0) NavWorld::Get().RemoveCarve(slot_);
    slot_ = -1;
}

void NavMeshObstacle::Sync() {
    if (!carving_ || !isActiveAndEnabled() || node() == nullptr) return Release();
    NavWorld& world = NavWorld::Get();
    // Movement is measured from the last carve, not the last frame, so slow drift adds up.
    carvedAt_ = node()->position();
    if (slot_ < 0)
        slot_ = world.AddCarve(CarveOf(*this, *node()));
    else
        world.UpdateCarve(slot_, CarveOf(*this, *node()));
}

void NavMeshObstacle::LateUpdate() {
    if (slot_ < 0 || node() == nullptr) return;
    if (glm::length(node()->position() - carvedAt_) > carvingMoveThreshold) Sync();
}

}  // namespace stalwyn::nav
