#pragma once
// Registers the camera components in the type registry, so scenes and templates can place them.
namespace stalwyn {
void RegisterCameraTypes();
}
