#include "assets/AssetsModule.h"

#include "assets/package/AssetPackageManager.h"
#include "assets/package/Bindings.h"
#include "assets/package/ContentAssets.h"
#include "platform/nav/NavLibrary.h"
#include "platform/physics/PhysicsLibrary.h"
#include "platform/pkg/PackageSystem.h"
#include "platform/pkg/PackagesLibrary.h"
#include "platform/render/RenderLibrary.h"
#include "assets/package/FrameTask.h"
#include "assets/package/ResourceLoader.h"
#include "assets/pools/DataAssetPool.h"
#include "assets/templates/EffectManager.h"
#include "assets/pools/MaterialPool.h"
#include "assets/pools/SceneNodePoolManager.h"
#include "assets/scenes/GameSceneManager.h"
#include "assets/scenes/TemplateSceneManager.h"
#include "assets/templates/ImageResPreLoader.h"
#include "assets/templates/ResPreLoader.h"
#include "assets/templates/TemplateLoaderManager.h"
#include "assets/templates/UIResPreLoader.h"
#include "assets/pools/Bindings.h"
#include "assets/sceneobjects/Bindings.h"
#include "assets/scenes/Bindings.h"
#include "assets/scenes/SceneTypes.h"
#include "assets/sceneobjects/SceneObjectTypes.h"
#include "assets/templates/Bindings.h"
#include "assets/templates/TemplateTypes.h"
#include "core/CoreModule.h"

namespace stalwyn {

namespace {

void RegisterTypes() {
    RegisterAssetPackageManagerType();
    RegisterTemplateTypes();
    RegisterSceneTypes();
    RegisterSceneObjectTypes();
}

/// Everything the asset layer's facades hold goes, top of the layer first: scripts' callbacks and
/// pre-loads, then the pools (whose instances hold template loads), then the loads themselves.
void Shutdown() {
    ContentAssets::Uninstall();
    GameSceneManager::Shutdown();
    TemplateSceneManager::Shutdown();
    UIResPreLoader::ClearAll();
    UIResPreLoader::Shutdown();
    ImageResPreLoader::ClearAll();
    ImageResPreLoader::m_Instance.reset();
    ResPreLoader::Shutdown();
    SceneNodePoolManager::Shutdown();
    MaterialPool::ClearAll();
    DataAssetPool::ClearAll();
    EffectManager::Shutdown();
    TemplateLoaderManager::Shutdown();
    FrameTask::Shutdown();
    ResourceLoader::Shutdown();
    // Last: the package system itself, once nothing of the client holds its handles.
    pkg::PackageSystem::Destroy();
}

}  // namespace

const Module& AssetsModule() {
    static const Module module{
        .name = "assets",
        .needs = {&CoreModule()},
        // The scene objects' triggers step with the physics; the package system ticks before
        // Update.
        .libraries = {&physics::PhysicsLibrary(), &render::RenderLibrary(), &nav::NavLibrary(),
                      &pkg::PackagesLibrary()},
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
                &InstallNurvoFSHelperLua,
            },
        // Waits of the asset layer are tested after the package system's own tick.
        // Node tree files read from here on get the assets their object fields name.
        .init = &ContentAssets::Install,
        .ticks = {{engine::FramePhase::Packages, &FrameTask::FrameTick, "frame tasks"}},
        .shutdown = &Shutdown,
    };
    return module;
}

void RegisterAssetsLua() { RegisterModuleSurface(AssetsModule()); }

}  // namespace stalwyn
