#pragma once
// Hands the camera library's blur manager its way to the radial blur's volume component.
namespace stalwyn::rendering {

/// Installs the find and set functions over RadialBlurV2Volume (done at the module's start).
void InstallRadialBlurSteering();
void RemoveRadialBlurSteering();

}  // namespace stalwyn::rendering
