#pragma once
// Registers the scene components (scene root, navigation-mesh loader, scene info, template-scene
// root) and the lighting components they carry with the type registry, so scene content can
// place them and set their fields. Idempotent.
namespace stalwyn {

void RegisterSceneTypes();

}  // namespace stalwyn
