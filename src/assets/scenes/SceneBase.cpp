/*
 * Prepares the scene's components on waking, then loads the navigation data once from the package
 * and keeps it until destruction. Enabling and disabling only add and remove the registration of
 * that kept data. Load completion and enabling can come in either order, so both try to register,
 * and RegisterNavMesh does nothing until all it needs is present.
 */
#include "assets/scenes/SceneBase.h"

#include "assets/package/ResourceLoader.h"
#include "core/quality/QualityConfigManager.h"
#include "platform/engine/Node.h"
#include "platform/nav/NavMesh.h"
#include "platform/reflect/ClassBuilder.h"

namespace stalwyn {

namespace {

constexpr std::string_view kCloneSuffix = "_P (Clone)";

}  // namespace

std::string SceneBase::NavMeshLocation(const std::string& nodeName) {
    std::string name = nodeName;
    // The size test keeps the subtraction from wrapping on names shorter than the suffix. "Town_P
    // (Clone)" has 14 characters and the suffix 10, so "Town" remains and gives
    // "Assets/Res/Scene/Town/Town/NavMesh-Collider"; a plain "Town" gives the same.
    if (name.size() >= kCloneSuffix.size() &&
        name.compare(name.size() - kCloneSuffix.size(), kCloneSuffix.size(), kCloneSuffix) == 0)
        name.resize(name.size() - kCloneSuffix.size());
    return "Assets/Res/Scene/" + name + "/" + name + "/NavMesh-Collider";
}

// Awake reads this once per scene, so it has to be installed before a scene wakes for that scene's
// fog to be switched.
std::function<std::shared_ptr<engine::Component>(engine::Node&)> SceneBase::findHeightFog;

void SceneBase::Awake() {
    engine::Node* n = node();
    surface = n->GetComponentInChildren<nav::NavMeshSurface>(/*includeInactive=*/true);
    if (!surface) surface = n->AddComponent<nav::NavMeshSurface>();
    if (bEnableNav && surface) {
        // Baked data must not be registered beside the packaged one.
        surface->RemoveData();
        surface->navMeshData = nullptr;
    }
    // These child paths must match the scene content. A missing child leaves its member null, and
    // ApplyQualitySettings then skips it.
    if (auto controller = n->Find("Controller/A_PP"))
        _volumeA_PP = controller->GetComponent<render::Volume>();
    if (auto light = n->Find("Light/MixedLight/MaInLight"); light && findHeightFog)
        _heightFogController = findHeightFog(*light);
}

void SceneBase::ApplyQualitySettings() {
    QualityConfigManager& quality = QualityConfigManager::Instance();
    if (_volumeA_PP && _volumeA_PP->profile) {
        for (const auto& component : _volumeA_PP->profile->components()) {
            // Settings are looked up by the component's type name. A value of 1 switches it on and
            // any other value off; without an entry it keeps its authored state.
            if (component && quality.ContainsKey(component->typeName()))
                component->active = quality.Get(component->typeName()) == 1;
        }
    }
    if (_heightFogController && quality.ContainsKey("HeightFog"))
        _heightFogController->setEnabled(quality.Get("HeightFog") == 1);
}

void SceneBase::OnEnable() {
    ApplyQualitySettings();
    // Does nothing until the load begun in Start has delivered data; later enables register the
    // kept data without loading again.
    if (bEnableNav) RegisterNavMesh();
}

void SceneBase::Start() {
    if (!bEnableNav) return;
    // A weak pointer, so that a pending load does not keep the component in memory.
    std::weak_ptr<SceneBase> self = sharedAs<SceneBase>();
    ResourceLoader::LoadAssetAsync<nav::NavMeshData>(
        NavMeshLocation(node()->name()),
        [self](std::shared_ptr<nav::NavMeshData> data, ResourceLoader::AssetHandlePtr handle) {
            if (auto base = self.lock()) {
                base->OnNavMeshLoaded(std::move(data), std::move(handle));
            } else if (handle) {
                // With the component gone, the callback is the last owner of the handle and has to
                // release it.
                handle->Release();
            }
        });
}

void SceneBase::OnNavMeshLoaded(std::shared_ptr<nav::NavMeshData> data,
                                std::shared_ptr<pkg::AssetHandle> handle) {
    // The shared pointer can still lock after the engine has destroyed the component, hence the
    // separate liveness test.
    if (!IsAlive() || !data) {
        if (handle) handle->Release();
        return;
    }
    // A second load replacing a kept one would otherwise leak the first handle.
    if (navMeshHandle && navMeshHandle != handle) navMeshHandle->Release();
    navMeshData = std::move(data);
    navMeshHandle = std::move(handle);
    // If the load finishes while the component is disabled, the data is only kept, and the next
    // OnEnable registers it.
    if (isActiveAndEnabled()) RegisterNavMesh();
}

void SceneBase::RegisterNavMesh() {
    // The valid() test makes repeated calls harmless: one registration is held at a time,
    // whichever caller comes first.
    if (!bEnableNav || instance.valid() || !surface || !surface->node() || !navMeshData) return;
    engine::Node* at = surface->node();
    instance = nav::NavMesh::AddNavMeshData(navMeshData, at->position(), at->rotation());
}

void SceneBase::UnregisterNavMesh() {
    if (!instance.valid()) return;
    nav::NavMesh::RemoveNavMeshData(instance);
    // Cleared so that valid() turns false and the next enable can register again.
    instance = {};
}

void SceneBase::OnDisable() {
    UnregisterNavMesh();
}

void SceneBase::OnDestroy() {
    // The registration goes before the handle to its data is released; after an earlier OnDisable
    // this call does nothing.
    UnregisterNavMesh();
    if (navMeshHandle) navMeshHandle->Release();
    navMeshHandle.reset();
}

void RegisterSceneBaseType() {
    static const bool registered = [] {
        // The base type is registered ahead of the class that names it as its base.
        render::RegisterLightingRecoveryType();
        reflect::Class<SceneBase>("SceneBase")
            .Base<render::LightingRecovery>()
            .Field("bEnableNav", &SceneBase::bEnableNav);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn
