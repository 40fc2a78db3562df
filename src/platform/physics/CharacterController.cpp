/*
 * Moves an upright capsule through the world by casting rays rather than sweeping the shape. Move
 * first goes sideways, stopping a skin short of walls and sliding along them, then vertically from
 * the place reached, settling on ground or stopping under a ceiling. All its rays go through Cast,
 * and the outcome is left in the collision flags, the grounded state and the velocity. SimpleMove
 * builds on Move, adding a gravity drop from the frame time.
 */
#include "platform/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/physics/PhysicsWorld.h"

namespace stalwyn::physics {

namespace {
constexpr float kGravity = 9.81f;
}

// The node's rotation is ignored: the segment stays vertical and the center offset is scaled but
// not turned.
WorldShape CharacterController::worldShape() const {
    WorldCapsule capsule;
    const engine::Node* n = node();
    if (n == nullptr) return capsule;
    const Vector3 s = glm::abs(n->lossyScale());
    capsule.radius = std::abs(radius) * std::max(s.x, s.z);
    const float half = std::max(0.0f, std::abs(height) * s.y * 0.5f - capsule.radius);
    const Vector3 c = n->position() + center * s;
    capsule.a = c - Vector3(0.0f, half, 0.0f);
    capsule.b = c + Vector3(0.0f, half, 0.0f);
    return capsule;
}

// Finds the nearest hit. hit.distance doubles as the ray's limit and shrinks with each closer hit;
// on a miss it holds maxDistance. Triggers are skipped, and both layers must accept each other.
// The controller must have a node.
bool CharacterController::Cast(Vector3 origin, Vector3 direction, float maxDistance,
                               ShapeHit& hit) const {
    bool found = false;
    hit.distance = maxDistance;
    PhysicsWorld::Get().ForEachObstacle([&](Collider& other) {
        if (other.isTrigger || other.node() == nullptr) return;
        if (!InteractsWithLayer(other.node()->layer()) ||
            !other.InteractsWithLayer(node()->layer()))
            return;
        auto h = RaycastShape(other.cachedWorldShape(), origin, direction, hit.distance);
        if (h && h->distance <= hit.distance) {
            hit = *h;
            found = true;
        }
    });
    return found;
}

int CharacterController::Move(Vector3 motion) {
    engine::Node* n = node();
    // Cleared before the early returns, which leave grounded_ at its last value.
    flags_ = CollisionNone;
    if (n == nullptr || !IsAlive() || !std::isfinite(motion.x) || !std::isfinite(motion.y) ||
        !std::isfinite(motion.z))
        return flags_;
    if (glm::length(motion) < minMoveDistance) {
        velocity_ = Vector3(0.0f);
        return flags_;
    }
    const Vector3 start = n->position();
    const Vector3 s = glm::abs(n->lossyScale());
    const float r = std::abs(radius) * std::max(s.x, s.z);
    // Never shorter than two radii, so the heights derived from it stay ordered for a flat
    // capsule.
    const float h = std::max(std::abs(height) * s.y, 2.0f * r);
    const float step = std::clamp(stepOffset, 0.0f, h);
    Vector3 pos = start;
    auto footOf = [&](const Vector3& p) { return p.y + center.y * s.y - h * 0.5f; };

    // Sideways: rays at step height and at mid height, the capsule stops a skin short.
    Vector3 side(motion.x, 0.0f, motion.z);
    const float sideLength = glm::length(side);
    if (sideLength > 0.0f) {
        const Vector3 dir = side / sideLength;
        float allowed = sideLength;
        Vector3 normal(0.0f);
        // The lowest ray runs just above step height, so lower obstacles are left to the ground
        // check, which climbs them.
        for (float above : {step + skinWidth, h * 0.5f, h - r}) {
            const Vector3 origin(pos.x, footOf(pos) + above, pos.z);
            ShapeHit hit;
            // The long reach is for slanted walls: at a shallow angle the capsule touches well
            // before the ray through its center does.
            if (Cast(origin, dir, (sideLength + r + skinWidth) * 4.0f, hit)) {
                // Keep the capsule r + skin from the surface's plane, measured square to it.
                const Vector3 flat(hit.normal.x, 0.0f, hit.normal.z);
                const float approach = -glm::dot(dir, flat);
                // Skips floors, ceilings and faces pointing away, and avoids dividing by almost
                // zero.
                if (approach <= 1e-4f) continue;
                // With distance 2, approach 0.5, radius 0.5 and skin 0.1, the way left is (1 -
                // 0.6) / 0.5 = 0.8.
                const float free = std::max(0.0f, (hit.distance * approach - r - skinWidth) / approach);
                if (free < allowed) {
                    allowed = free;
                    normal = Vector3(hit.normal.x, 0.0f, hit.normal.z);
                }
            }
        }
        pos += dir * allowed;
        if (allowed < sideLength) {
            flags_ |= CollisionSides;
            // Slide the rest along the surface met, when that way is free.
            const float nl = glm::length(normal);
            if (nl > 1e-5f) {
                normal /= nl;
                Vector3 rest = dir * (sideLength - allowed);
                // Takes out the part that points into the wall: a rest of (1, 0, 1) against normal
                // (-1, 0, 0) becomes (0, 0, 1).
                rest -= normal * glm::dot(rest, normal);
                const float restLength = glm::length(rest);
                if (restLength > 1e-5f) {
                    ShapeHit hit;
                    const Vector3 origin(pos.x, footOf(pos) + h * 0.5f, pos.z);
                    const Vector3 rd = rest / restLength;
                    // The slide is all or nothing: any hit on this ray drops it.
                    if (!Cast(origin, rd, restLength + r + skinWidth, hit)) pos += rest;
                }
            }
        }
    }

    // Vertically: ground below the foot (stepping up at most stepOffset), ceiling above the head.
    const float foot = footOf(pos);
    if (motion.y <= 0.0f) {
        ShapeHit ground;
        // Starts above the foot, so ground up to one step higher is found as well as ground below.
        const Vector3 origin(pos.x, foot + step + skinWidth, pos.z);
        const float reach = step + skinWidth + -motion.y + skinWidth;
        if (Cast(origin, Vector3(0, -1, 0), reach, ground) &&
            foot + motion.y <= ground.point.y + skinWidth) {
            // Works in both directions: a foot at 1.0 over ground at 1.2 rises by 0.2.
            pos.y += ground.point.y - foot;
            flags_ |= CollisionBelow;
        } else {
            pos.y += motion.y;
        }
    } else {
        ShapeHit ceiling;
        const Vector3 origin(pos.x, foot + h - r, pos.z);
        if (Cast(origin, Vector3(0, 1, 0), r + motion.y + skinWidth, ceiling)) {
            // The ray starts at the top cap's center, so radius and skin come off the distance.
            // The floor of zero keeps a close ceiling from pushing the capsule down.
            pos.y += std::max(0.0f, ceiling.distance - r - skinWidth);
            flags_ |= CollisionAbove;
        } else {
            pos.y += motion.y;
        }
    }
    grounded_ = (flags_ & CollisionBelow) != 0;
    n->setPosition(pos);
    const float dt = engine::Time::deltaTime();
    // Measured from the distance really covered, so blocked motion does not count and a step up
    // does.
    velocity_ = dt > 0.0f ? (pos - start) / dt : Vector3(0.0f);
    return flags_;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    const float dt = engine::Time::deltaTime();
    // The vertical part of speed is ignored. At a frame time of 0.02 the drop is 9.81 * 0.0004,
    // about 0.004 units.
    Move(Vector3(speed.x, 0.0f, speed.z) * dt + Vector3(0.0f, -kGravity * dt * dt, 0.0f));
    return grounded_;
}

}  // namespace stalwyn::physics
