#pragma once
// Registers the scene components of this folder with the type registry, so templates can carry
// them by name.
namespace stalwyn::rendering {
void RegisterSceneComponentTypes();
}
