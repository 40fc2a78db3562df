#pragma once
// Registers the scene-object components with the type registry, so content can place them and
// set their fields. Idempotent; registers the physics and render types first.
namespace stalwyn {

void RegisterSceneObjectTypes();

}  // namespace stalwyn
