#pragma once
// Small scene components around lighting globals: the weather colour defaults, the removal of
// baked light probes and the switch between a scene's normal and story main light.
#include <memory>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::rendering {

/// The weather colour globals at their neutral values.
class WeatherIniital {
public:
    /// White scene, main-light and character-light colours, no weather strength adjustment.
    static void Intial();
};

/// Removes the baked light probes of the loaded scenes when enabled and on Clear.
class EnvBakedColorClear : public engine::Component {
public:
    EnvBakedColorClear() : Component("EnvBakedColorClear") {}
    void Clear();

protected:
    void OnEnable() override { Clear(); }
};

/// Switches a scene between its "MixedLight" and "MixedLight_Story" nodes. Both are searched
/// depth first below this component's node.
class SceneLightControl : public engine::Component {
public:
    SceneLightControl() : Component("SceneLightControl") {}
    /// Nothing unless both lights were found.
    void SetMainLight(bool isStory);

    std::weak_ptr<engine::Node> _mainLightGo;
    std::weak_ptr<engine::Node> _storyMainLightGo;

protected:
    void Awake() override;
};

struct RSC {
    static constexpr int FX_LIGHT_NUM = 3;
};

void RegisterSceneLightComponentTypes();

}  // namespace stalwyn::rendering
