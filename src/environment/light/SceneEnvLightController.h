#pragma once
// Applies one environment-light preset of a scene by id: the main-light rig under its node is
// replaced by the preset's, the main camera hides or shows the "Ground" and "Scene" layers and
// the floor renderers take the preset's materials. Sits on the scene's "Light/MixedLight".
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "environment/light/SceneEnvLightConfig.h"
#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::pkg {
class AssetHandle;
}
namespace stalwyn::render {
class Renderer;
}

namespace stalwyn::environment {

class SceneEnvLightController : public engine::Component {
public:
    static constexpr const char* MainLightName = "MaInLight";

    /// The layers are looked up by name when the component is made; scene data may replace them.
    SceneEnvLightController();

    std::shared_ptr<SceneEnvLightConfig> config;
    /// The preset list's asset location as content names it; loaded when the component wakes
    /// unless `config` is already set.
    std::string configLocation;
    std::vector<std::shared_ptr<render::Renderer>> floorRenderers;
    /// Children that survive a change of preset.
    std::vector<std::shared_ptr<engine::Node>> keepChildren;
    /// Nodes destroyed on every change of preset.
    std::vector<std::shared_ptr<engine::Node>> removeOnReplace;
    bool autoApplyOnStart = true;
    std::string selectedId;
    int groundLayer = -1;
    int sceneLayer = -1;
    /// The direct child "PlayerLight" of the node when the scene data names none.
    std::shared_ptr<engine::Node> playerLightTransform;

    /// Nothing for an empty id or the one already selected; otherwise selects it and applies it.
    void ApplyById(const std::string& id);
    /// Applies the selected preset; warns and changes nothing without a config or such a preset.
    void ApplySelectedConfig();
    /// The first preset whose id is the selected one, or null.
    const SceneEnvLightConfig::EnvSetting* GetCurrentSetting() const;
    /// One (label, id) pair per preset, labelled comment + " (" + id + ")".
    std::vector<std::pair<std::string, std::string>> GetAllConfigIds() const;

    void RemoveOriginalObjects();
    void SetupMainLight(const SceneEnvLightConfig::EnvSetting& setting);
    void SetCameraCulling(const SceneEnvLightConfig::EnvSetting& setting);
    void ReplaceFloorMaterials(const SceneEnvLightConfig::EnvSetting& setting);
    void RemoveUnwantedChildren();
    /// Destroyed at the end of the frame while the game plays, at once otherwise.
    static void DestroyGo(const std::shared_ptr<engine::Node>& node);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<pkg::AssetHandle> configHandle_;
};

void RegisterSceneEnvLightControllerType();

}  // namespace stalwyn::environment
