/*
 * Sets lighting state for a scene: neutral weather globals, removal of light probes, and a main
 * light switch that relies on the two nodes Awake looks up.
 */
#include "rendering/scene/SceneLightComponents.h"

#include "core/runtime/TransfomrFindTool.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/LightmapSettings.h"

namespace stalwyn::rendering {

using render::Shader;

void WeatherIniital::Intial() {
    Shader::SetGlobalColor("_GlobalSceneMainLightColor", {1, 1, 1, 1});
    Shader::SetGlobalColor("_GlobalSceneColor", {1, 1, 1, 1});
    Shader::SetGlobalColor("_GlobalCharacterMainLightColor", {1, 1, 1, 1});
    Shader::SetGlobalFloat("_WeatherStrengthAdjust", 0.0f);
}

void EnvBakedColorClear::Clear() { render::LightmapSettings::setLightProbes(nullptr); }

void SceneLightControl::Awake() {
    auto main = TransfomrFindTool::DeepFindChild(node(), "MixedLight");
    // Without a main light both references keep what they held. With one, the story reference is
    // overwritten even when its search finds nothing, and SetMainLight then does nothing.
    if (!main) return;
    _mainLightGo = main;
    _storyMainLightGo = TransfomrFindTool::DeepFindChild(node(), "MixedLight_Story");
}

void SceneLightControl::SetMainLight(bool isStory) {
    auto main = _mainLightGo.lock();
    auto story = _storyMainLightGo.lock();
    // Both nodes must still be alive, so the scene is not left with its only light switched off.
    if (!main || !story) return;
    story->SetActive(isStory);
    main->SetActive(!isStory);
}

void RegisterSceneLightComponentTypes() {
    reflect::Class<EnvBakedColorClear>("EnvBakedColorClear").Base<engine::Component>();
    reflect::Class<SceneLightControl>("SceneLightControl")
        .Base<engine::Component>()
        .Field("_mainLightGo", &SceneLightControl::_mainLightGo)
        .Field("_storyMainLightGo", &SceneLightControl::_storyMainLightGo);
}

}  // namespace stalwyn::rendering
