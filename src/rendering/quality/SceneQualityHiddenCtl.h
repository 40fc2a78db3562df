#pragma once
// Lists of scene nodes switched off by the engine's quality level (0 the lowest), following its
// changes while enabled: the low list shows below level 3, the medium list below 2, the high list
// at 0 only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ScriptableObject.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::rendering {

class SceneQualityHiddenCtl : public engine::Component {
public:
    SceneQualityHiddenCtl() : Component("SceneQualityHiddenCtl") {}
    ~SceneQualityHiddenCtl() override;

    std::vector<std::weak_ptr<engine::Node>> HighHidden;
    std::vector<std::weak_ptr<engine::Node>> MediumHidden;
    std::vector<std::weak_ptr<engine::Node>> LowHidden;

    void Apply(int level);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    uint64_t subscription_ = 0;
};

/// A named shadow configuration of the editor's rendering-state asset; data for the editor and
/// the scripts.
struct StateCfg {
    using ContentRecord = void;  // a data asset names the fields it sets
    std::string ConfigName;
    float ShadowDistance = 10.0f;
    int ShadowResolution = 2048;
};

/// The data asset that lists them.
class RenderingStateSettings : public engine::ScriptableObject {
public:
    RenderingStateSettings() : ScriptableObject("RenderingStateSettings") {}
    std::vector<StateCfg> ShadowConfigs;
};

/// Registers the component, and the shadow configurations' asset and record, for content.
void RegisterSceneQualityHiddenCtlType();

}  // namespace stalwyn::rendering
