/*
 * Resets shader globals and toggles a scene's detail nodes; it stores nothing itself, so repeating
 * a call with the same input sets the same values.
 */
#include "lua/libs/sceneeffect/SceneEffectControlLua.h"

#include "platform/engine/Node.h"
#include "platform/render/Shader.h"

namespace stalwyn {

void SceneEffectControlLua::ResetGlobal() {
    using render::Shader;
    Shader::SetGlobalFloat("_ScarletEnvEnable", 0);
    Shader::DisableKeyword("_ENVCOLORSCARLET_ON");
    Shader::SetGlobalFloat("_DEPTHFOG_ON", 0);
    Shader::SetGlobalFloat("_CloseEmissive", 0);
    Shader::SetGlobalFloat("_Mirro", 0);
    // The one value in this reset that goes to 1 and not 0.
    Shader::SetGlobalFloat("_RimLight", 1);
}

void SceneEffectControlLua::SetSceneQuality(const std::shared_ptr<engine::Node>& root, int qualityLevel) {
    if (qualityLevel < 1 || qualityLevel > 4 || !engine::IsAlive(root)) return;
    auto low = root->Find("StaticModel/Low");
    if (!engine::IsAlive(low)) return;
    // Each child is optional: if one is missing, the other is still switched.
    if (auto h = low->Find("H")) h->SetActive(qualityLevel > 1);
    if (auto l = low->Find("L")) l->SetActive(qualityLevel == 1);
}

}  // namespace stalwyn
