/*
 * Passes the blur manager three functions that work on the base volume component type, so it can
 * steer the radial blur without naming the concrete class.
 */
#include "rendering/camera/RadialBlurSteering.h"

#include "lua/libs/camera/CameraBlurManager.h"
#include "rendering/volumes/EffectVolumes.h"

namespace stalwyn::rendering {

namespace {
std::shared_ptr<render::VolumeComponent> Find(const render::VolumeProfile& profile) {
    return profile.Get<RadialBlurV2Volume>();
}
// The cast is unchecked: the component must be a RadialBlurV2Volume, as the one Find returns is.
void SetCenter(render::VolumeComponent& blur, float x, float y) {
    auto& b = static_cast<RadialBlurV2Volume&>(blur);
    b.RadialCenterX.Override(x);
    b.RadialCenterY.Override(y);
}
void SetRadius(render::VolumeComponent& blur, float radius, float startRadius) {
    auto& b = static_cast<RadialBlurV2Volume&>(blur);
    b.BlurRadius.Override(radius);
    b.BlurStartRadius.Override(startRadius);
}
}  // namespace

void InstallRadialBlurSteering() { CameraBlurManager::InstallRadialBlurAccess({&Find, &SetCenter, &SetRadius}); }

// Installs an empty access in place of the three functions.
void RemoveRadialBlurSteering() { CameraBlurManager::InstallRadialBlurAccess({}); }

}  // namespace stalwyn::rendering
