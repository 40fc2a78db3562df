/*
 * Swaps a scene's light setup whenever another preset is chosen. Awake gets the preset list and
 * the player's light, Start applies the id set in the scene data, and ApplyById switches later on.
 * Both end in ApplySelectedConfig, which finds the preset and then removes the listed nodes,
 * rebuilds the rig, sets the camera's layers and assigns the floor materials. Nodes removed for
 * one preset are not brought back by the next.
 */
#include "environment/light/SceneEnvLightController.h"

#include <algorithm>

#include "assets/package/ResourceLoader.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/pipeline/Camera.h"
#include "rendering/light/LightAddtiveComponent.h"

namespace stalwyn::environment {

namespace {

// Compares addresses, so an empty entry in the list matches no existing child.
bool Contains(const std::vector<std::shared_ptr<engine::Node>>& nodes, const engine::Node* node) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const auto& n) { return n.get() == node; });
}

// Changes one bit and keeps the others: layer 3 is bit value 8, which hiding takes out and showing
// puts in. A negative layer means none and leaves the mask alone; the layer must be below 32, as a
// wider shift is undefined.
void SetLayerBit(int& mask, int layer, bool visible) {
    if (layer < 0) return;
    const int bit = static_cast<int>(1u << static_cast<unsigned>(layer));
    mask = visible ? (mask | bit) : (mask & ~bit);
}

}  // namespace

SceneEnvLightController::SceneEnvLightController()
    : Component("SceneEnvLightController"),
      groundLayer(engine::LayerMask::NameToLayer("Ground")),
      sceneLayer(engine::LayerMask::NameToLayer("Scene")) {}

void SceneEnvLightController::Awake() {
    if (!config && !configLocation.empty()) {
        configHandle_ = ResourceLoader::LoadAssetSync(configLocation);
        // The cast gives null for an asset of another type, so a wrong asset ends in the same
        // warning as a missing one.
        config = configHandle_ ? std::dynamic_pointer_cast<SceneEnvLightConfig>(configHandle_->AssetObject()) : nullptr;
        if (!config) engine::Console::LogWarning("SceneEnvLightController: no preset list at \"" + configLocation + "\"");
    }
    if (playerLightTransform) return;
    if (auto* own = node()) playerLightTransform = own->Find("PlayerLight");
}

// Calls ApplySelectedConfig directly, because ApplyById returns at once for the id that is already
// selected.
void SceneEnvLightController::Start() {
    if (engine::Application::isPlaying() && autoApplyOnStart && !selectedId.empty()) ApplySelectedConfig();
}

// Makes both layers visible again, so a preset's hiding does not outlast this component on the
// main camera. The bits are simply set; no earlier mask is remembered.
void SceneEnvLightController::OnDestroy() {
    auto camera = CameraStaticFunction::GetMainCamera();
    if (!camera) return;
    SetLayerBit(camera->cullingMask, groundLayer, true);
    SetLayerBit(camera->cullingMask, sceneLayer, true);
}

// The id is stored first because GetCurrentSetting searches by it. To apply the selected preset a
// second time, call ApplySelectedConfig.
void SceneEnvLightController::ApplyById(const std::string& id) {
    if (id.empty() || id == selectedId) return;
    selectedId = id;
    ApplySelectedConfig();
}

// The pointer leads into `config->settings` and is valid only until that list changes or the
// config goes away.
const SceneEnvLightConfig::EnvSetting* SceneEnvLightController::GetCurrentSetting() const {
    if (!config) return nullptr;
    for (const auto& setting : config->settings)
        if (setting.id == selectedId) return &setting;
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> SceneEnvLightController::GetAllConfigIds() const {
    std::vector<std::pair<std::string, std::string>> ids;
    if (!config) return ids;
    for (const auto& setting : config->settings)
        ids.emplace_back(setting.comment + " (" + setting.id + ")", setting.id);
    return ids;
}

void SceneEnvLightController::ApplySelectedConfig() {
    if (!config) {
        engine::Console::LogWarning("未绑定 SceneEnvLightConfig");
        return;
    }
    const auto* found = GetCurrentSetting();
    if (!found) {
        engine::Console::LogWarning("未找到 ID=" + selectedId + " 的环境配置");
        return;
    }
    // The preset is copied: destroying nodes may run scene code that edits the config.
    const SceneEnvLightConfig::EnvSetting setting = *found;
    RemoveOriginalObjects();
    SetupMainLight(setting);
    SetCameraCulling(setting);
    ReplaceFloorMaterials(setting);
    engine::Console::Log("已应用环境配置：" + setting.comment + " (" + setting.id + ")");
}

void SceneEnvLightController::RemoveOriginalObjects() {
    for (const auto& n : removeOnReplace)
        if (engine::IsAlive(n)) DestroyGo(n);
}

void SceneEnvLightController::RemoveUnwantedChildren() {
    auto* own = node();
    if (!own) return;
    // A copy, since DestroyGo can take nodes out of the parent's own list during the loop.
    const auto children = own->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto& child = *it;
        if (!child->IsAlive() || child->IsDestroyPending()) continue;
        // Nodes of removeOnReplace are left to RemoveOriginalObjects, which ApplySelectedConfig
        // runs before this.
        if (Contains(keepChildren, child.get()) || Contains(removeOnReplace, child.get())) continue;
        DestroyGo(child);
    }
}

void SceneEnvLightController::SetupMainLight(const SceneEnvLightConfig::EnvSetting& setting) {
    // Has to run before the new nodes are attached, as they are not in keepChildren and would be
    // removed as well. It also runs for a preset without a template, which is how such a preset
    // empties the rig.
    RemoveUnwantedChildren();
    if (!setting.mainLightTemplate || !engine::IsAlive(setting.mainLightTemplate)) return;
    auto* own = node();
    if (!own) return;
    const auto roots = setting.mainLightTemplate->Instantiate();
    if (roots.empty()) return;
    // The first root serves as a wrapper: its children become direct children of this node, while
    // the root itself is destroyed below.
    const auto& instance = roots.front();
    // A copy, because SetParent changes the instance's child list while the loop walks it.
    const auto moved = instance->children();
    const auto target = own->shared();
    for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
        const auto& child = *it;
        child->SetParent(target, true);
        // The name must match exactly, including its capital I, and only direct children of the
        // template's first root are compared.
        if (child->name() == MainLightName && engine::IsAlive(playerLightTransform))
            if (auto light = child->GetComponent<rendering::LightAddtiveComponent>())
                light->CharacterLightDir = playerLightTransform;
    }
    // The children have been moved out by now, so destroying the roots does not take them along.
    for (const auto& root : roots) DestroyGo(root);
}

// Both bits are written for either value, so a preset that hides nothing also undoes the hiding of
// the one before.
void SceneEnvLightController::SetCameraCulling(const SceneEnvLightConfig::EnvSetting& setting) {
    auto camera = CameraStaticFunction::GetMainCamera();
    if (!camera) return;
    SetLayerBit(camera->cullingMask, groundLayer, !setting.hideGround);
    SetLayerBit(camera->cullingMask, sceneLayer, !setting.hideScene);
}

// Pairs renderers and materials by index up to the shorter list: with three renderers and two
// materials the third renderer keeps what it has. A missing renderer is skipped without shifting
// the later pairs.
void SceneEnvLightController::ReplaceFloorMaterials(const SceneEnvLightConfig::EnvSetting& setting) {
    const size_t n = std::min(floorRenderers.size(), setting.floorMaterials.size());
    for (size_t i = 0; i < n; ++i) {
        const auto& renderer = floorRenderers[i];
        if (!engine::IsAlive(renderer)) continue;
        renderer->setSharedMaterial(setting.floorMaterials[i]);
    }
}

void SceneEnvLightController::DestroyGo(const std::shared_ptr<engine::Node>& node) {
    if (!engine::IsAlive(node)) return;
    if (!engine::Application::isPlaying()) {
        engine::Object::DestroyImmediate(node);
        return;
    }
    // A node waiting for the end of the frame leaves its parent now, so that a lookup by path
    // (such as "Light/MixedLight/MaInLight") finds the new rig's node, not the outgoing one.
    if (node->parent()) node->SetParent(nullptr, true);
    engine::Object::Destroy(node);
}

void RegisterSceneEnvLightControllerType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        // The reflected name "config" is bound to the location text, not to the pointer member
        // called `config`; Awake turns the one into the other.
        reflect::Class<SceneEnvLightController>("SceneEnvLightController")
            .Base<engine::Component>()
            // Content names the preset list by its asset location: {"asset": "assets/res/environment/scenelight"}.
            .Field("config", &SceneEnvLightController::configLocation)
            .Field("floorRenderers", &SceneEnvLightController::floorRenderers)
            .Field("keepChildren", &SceneEnvLightController::keepChildren)
            .Field("removeOnReplace", &SceneEnvLightController::removeOnReplace)
            .Field("autoApplyOnStart", &SceneEnvLightController::autoApplyOnStart)
            .Field("selectedId", &SceneEnvLightController::selectedId)
            .Field("groundLayer", &SceneEnvLightController::groundLayer)
            .Field("sceneLayer", &SceneEnvLightController::sceneLayer)
            .Field("playerLightTransform", &SceneEnvLightController::playerLightTransform);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
