/*
 * Pushes a blend of two light states into the global render settings and shader values whenever
 * the fade changes. Separately, it snapshots the renderers' layers, so that they can be moved to
 * the fade layer and put back. CollectInfo has to run before the layer methods, which work only on
 * what it recorded.
 */
#include "assets/scenes/SceneInfo.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/lighting/RenderSettings.h"
#include "platform/render/Shader.h"

namespace stalwyn {

namespace {

// Linear per channel, alpha included: from 0.2 to 0.6 at t = 0.25 gives 0.3. It does not clamp t;
// the caller does.
Color Blend(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace

void SceneInfo::UpdateLightState() {
    using render::Shader;
    Shader::SetGlobalFloat("_EnvironmentFade", fade);
    // A fade of 1.5 reaches the shader as 1.5, while fog and tints stop at the target state.
    const float t = std::clamp(fade, 0.0f, 1.0f);
    render::RenderSettings::setFogColor(Blend(srcLightState.fogColor, lightState.fogColor, t));
    render::RenderSettings::setFogDensity(srcLightState.fogDensity +
                                          (lightState.fogDensity - srcLightState.fogDensity) * t);
    Shader::SetGlobalColor("_EffectTint01",
                           Blend(srcLightState.effectTint01, lightState.effectTint01, t));
    Shader::SetGlobalColor("_EffectTint02",
                           Blend(srcLightState.effectTint02, lightState.effectTint02, t));
    Shader::SetGlobalColor("_EffectTint03",
                           Blend(srcLightState.effectTint03, lightState.effectTint03, t));
}

void SceneInfo::Update() {
    // The defaults, fade 1 and lastFade_ 0, differ, so the first Update applies the state. Editing
    // a light state alone triggers nothing; call UpdateLightState directly for that.
    if (fade == lastFade_) return;
    lastFade_ = fade;
    UpdateLightState();
}

void SceneInfo::CollectInfo() {
    states.clear();
    for (const auto& renderer : node()->GetComponentsInChildren<render::MeshRenderer>(false)) {
        engine::Node* n = renderer->node();
        // Collect while the renderers are on their own layers: after SetToFadeLayer this would
        // record the fade layer as the one to return to.
        states.push_back({renderer, n->activeSelf(), n->layer()});
    }
    // Reads the same settings that UpdateLightState writes, so collecting in mid-blend takes the
    // blended fog as the target. The tints and the source state are left alone.
    lightState.fogColor = render::RenderSettings::fogColor();
    lightState.fogDensity = render::RenderSettings::fogDensity();
}

void SceneInfo::SetToFadeLayer() {
    for (const auto& state : states)
        if (engine::IsAlive(state.renderer) && state.renderer->node())
            state.renderer->node()->setLayer(EnvironmentFadeLayer);
}

void SceneInfo::RevertLayer() {
    for (const auto& state : states)
        if (engine::IsAlive(state.renderer) && state.renderer->node())
            state.renderer->node()->setLayer(state.layer);
}

void RegisterSceneInfoType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<SceneInfo>("SceneInfo")
            .Base<engine::Component>()
            .Field("fade", &SceneInfo::fade);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn
