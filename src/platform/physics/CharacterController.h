#pragma once
// A character controller: a vertical capsule that moves only when told to (Move) and then stops
// at the colliders around it instead of passing through them.
//
// Move(motion) moves the capsule sideways until a solid collider would come within skinWidth of
// its surface (sliding along what it meets), steps up onto ground no higher than stepOffset,
// and moves it vertically until its foot rests on the ground below or its head meets a ceiling.
// isGrounded tells whether the last Move ended standing on something. Triggers are passed
// through, and controllers do not block one another: crowds are the navigation's concern.
#include "platform/physics/Collider.h"

namespace stalwyn::physics {

enum CollisionFlags : int {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

class CharacterController : public Collider {
public:
    CharacterController() : Collider("CharacterController") {}

    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    float stepOffset = 0.3f;
    float skinWidth = 0.08f;
    float minMoveDistance = 0.001f;

    /// Moves the node by `motion` (world units) as far as the colliders let it; the flags of
    /// what it touched.
    int Move(Vector3 motion);
    /// Move with a velocity over the frame time, always applying gravity first
    /// (it reports whether the controller ended grounded).
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return grounded_; }
    int collisionFlags() const { return flags_; }
    /// The velocity of the last Move (its displacement over the frame time).
    Vector3 velocity() const { return velocity_; }

    WorldShape worldShape() const override;

private:
    /// Nearest solid hit along the ray within maxDistance, ignoring this controller, triggers,
    /// other controllers and layers it does not interact with.
    bool Cast(Vector3 origin, Vector3 direction, float maxDistance, ShapeHit& hit) const;

    bool grounded_ = false;
    int flags_ = CollisionNone;
    Vector3 velocity_{0.0f};
};

}  // namespace stalwyn::physics
