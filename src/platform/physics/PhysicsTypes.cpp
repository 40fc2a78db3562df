/*
 * Describes the collider classes, DynamicBone and Rigidbody to the reflection registry by name,
 * base class and fields, each field bound to a member pointer. The whole body runs under one
 * call_once, so repeated calls register nothing twice, and a thread that calls during the first
 * run waits until it is done.
 */
#include "platform/physics/PhysicsTypes.h"

#include <mutex>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/DynamicBone.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn::physics {

void RegisterPhysicsTypes() {
    static std::once_flag once;
    // If the body throws, the flag stays unset and the next call runs it again from the top.
    std::call_once(once, [] {
        // Engine types go first, since Collider, DynamicBone and Rigidbody name engine::Component
        // as their base.
        reflect::EnsureRegistered();
        // Collider comes before the four classes that name it as base; its own fields are listed
        // here and not repeated below.
        reflect::Class<Collider>("Collider")
            .Base<engine::Component>()
            .Field("isTrigger", &Collider::isTrigger)
            .Field("includeLayers", &Collider::includeLayers)
            .Field("excludeLayers", &Collider::excludeLayers);
        reflect::Class<BoxCollider>("BoxCollider")
            .Base<Collider>()
            .Field("center", &BoxCollider::center)
            .Field("size", &BoxCollider::size);
        reflect::Class<SphereCollider>("SphereCollider")
            .Base<Collider>()
            .Field("center", &SphereCollider::center)
            .Field("radius", &SphereCollider::radius);
        reflect::Class<CapsuleCollider>("CapsuleCollider")
            .Base<Collider>()
            .Field("center", &CapsuleCollider::center)
            .Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
        reflect::Class<CharacterController>("CharacterController")
            .Base<Collider>()
            .Field("center", &CharacterController::center)
            .Field("radius", &CharacterController::radius)
            .Field("height", &CharacterController::height)
            .Field("stepOffset", &CharacterController::stepOffset)
            .Field("skinWidth", &CharacterController::skinWidth);
        reflect::Class<DynamicBone>("DynamicBone").Base<engine::Component>();
        reflect::Class<Rigidbody>("Rigidbody")
            .Base<engine::Component>()
            .Field("isKinematic", &Rigidbody::isKinematic);
    });
}

}  // namespace stalwyn::physics
