#pragma once
// Registers the collider classes with the type registry, so content can place colliders and
// scripts can reach them. Idempotent; registers the engine types first.
namespace stalwyn::physics {

void RegisterPhysicsTypes();

}  // namespace stalwyn::physics
