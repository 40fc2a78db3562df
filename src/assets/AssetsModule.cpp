#include "assets/AssetsModule.h"

#include "assets/package/Bindings.h"
#include "assets/pools/Bindings.h"
#include "assets/sceneobjects/Bindings.h"
#include "assets/scenes/Bindings.h"
#include "assets/scenes/SceneTypes.h"
#include "assets/sceneobjects/SceneObjectTypes.h"
#include "assets/templates/Bindings.h"
#include "assets/templates/TemplateTypes.h"
#include "character/CharacterModule.h"
#include "core/CoreModule.h"
#include "environment/EnvironmentModule.h"
#include "rendering/RenderingModule.h"
#include "sequences/SequencesModule.h"

namespace stalwyn {

namespace {

void RegisterTypes() {
    RegisterTemplateTypes();
    RegisterSceneTypes();
    RegisterSceneObjectTypes();
}

}  // namespace

const Module& AssetsModule() {
    static const Module module{
        .name = "assets",
        .needs = {&CoreModule(), &RenderingModule(), &EnvironmentModule(), &CharacterModule(),
                  &SequencesModule()},
        .registerTypes = &RegisterTypes,
        .bindings =
            {
                // The facade registers the package handle classes the manager's members hand out.
                &InstallResourceLoaderLua, &InstallAssetPackageManagerLua,
                &InstallMaterialPoolLua, &InstallDataAssetPoolLua,
                &InstallObjectPoolManagerLua, &InstallSceneNodeTypeLua,
                // The handler first: TemplateLoader's field hands it out.
                &InstallTemplateAssetHandlerLua, &InstallTemplateLoaderLua,
                &InstallParticleTemplateLoaderLua, &InstallResPreLoaderLua,
                &InstallUIResPreLoaderLua, &InstallImageResPreLoaderLua,
                &InstallGameSceneManagerLua, &InstallTemplateSceneManagerLua,
                // The base first: the other classes name it as their base.
                &InstallSceneObjectTriggerBaseLua, &InstallSceneObjectBoxTriggerLua,
                &InstallSceneObjectCapsuleTriggerLua, &InstallSceneObjectClickLua,
                &InstallRangeTriggerLua, &InstallDungeonInteractableObjectLua,
            },
    };
    return module;
}

void RegisterAssetsLua() { RegisterModuleSurface(AssetsModule()); }

}  // namespace stalwyn
