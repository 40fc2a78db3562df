#pragma once
// The root component of a scene or scene template. It brings the scene's walkable area, stored
// in the asset packages rather than baked into the scene, into the navigation system while it is
// enabled; it switches the scene's post-process volume components and height fog by the quality
// settings each time it is enabled; and, as a lighting-recovery component, it carries the
// scene's baked lighting for the template-scene manager to re-apply.
#include <functional>
#include <memory>
#include <string>

#include "platform/nav/NavMeshData.h"
#include "platform/nav/NavMeshDataInstance.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/render/lighting/LightingRecovery.h"
#include "platform/render/volume/Volume.h"

namespace stalwyn {

class SceneBase : public render::LightingRecovery {
public:
    SceneBase() : LightingRecovery("SceneBase") {}

    /// Set in the scene content; everything about navigation depends on it.
    bool bEnableNav = false;

    std::shared_ptr<nav::NavMeshSurface> surface;
    nav::NavMeshDataInstance instance;
    std::shared_ptr<render::Volume> _volumeA_PP;
    /// The height fog on the main light's node, switched by the quality settings.
    std::shared_ptr<engine::Component> _heightFogController;
    std::shared_ptr<nav::NavMeshData> navMeshData;
    /// Owned here from the load's completion until destruction.
    std::shared_ptr<pkg::AssetHandle> navMeshHandle;

    /// Finds the height-fog controller on a node; the environment layer installs it at start-up.
    /// Unset, a scene has no height fog to switch.
    static std::function<std::shared_ptr<engine::Component>(engine::Node&)> findHeightFog;

    /// The package location of the navigation mesh of a scene root named `nodeName`; template
    /// instances ("X_P (Clone)") share the location of their scene ("X").
    static std::string NavMeshLocation(const std::string& nodeName);

    /// Takes a finished navigation-mesh load: a destroyed component or missing data releases
    /// the handle; otherwise data and handle are kept and registered when enabled.
    void OnNavMeshLoaded(std::shared_ptr<nav::NavMeshData> data,
                         std::shared_ptr<pkg::AssetHandle> handle);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyQualitySettings();
    void RegisterNavMesh();
    void UnregisterNavMesh();
};

void RegisterSceneBaseType();

}  // namespace stalwyn
