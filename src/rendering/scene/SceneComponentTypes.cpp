/*
 * Gathers the folder's type registrations behind one call that can be repeated freely.
 */
#include "rendering/scene/SceneComponentTypes.h"

#include "platform/reflect/ClassBuilder.h"
#include "rendering/scene/CutSceneReveal.h"
#include "rendering/scene/DepthFogControl.h"
#include "rendering/scene/MaterialDrivers.h"
#include "rendering/scene/SceneEffectControl.h"
#include "rendering/scene/SceneLightComponents.h"

namespace stalwyn::rendering {

void RegisterSceneComponentTypes() {
    // The initialiser of a function-local static runs once, even with concurrent callers, so later
    // calls register nothing twice. A new component type needs its call in here.
    static const bool registered = [] {
        reflect::EnsureRegistered();
        RegisterSceneEffectControlType();
        RegisterDepthFogControlType();
        RegisterSceneLightComponentTypes();
        RegisterCutSceneRevealTypes();
        RegisterMaterialDriverTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
