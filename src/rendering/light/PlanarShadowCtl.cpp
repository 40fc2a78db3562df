#include "rendering/light/PlanarShadowCtl.h"

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/QualitySettings.h"
#include "platform/engine/Node.h"
#include "platform/render/Shader.h"

namespace stalwyn::rendering {

using render::Shader;

void PlanarShadowCtl::Enable() {
    SetFadeOff();
    SetFeature(true);
}

void PlanarShadowCtl::Disable() {
    SetFeature(false);
}

void PlanarShadowCtl::SetFadeOff() {
    Shader::SetGlobalFloat("_FadeOff", FadeOffPlanarShader ? 1.0f : 0.0f);
    Shader::SetGlobalFloat("_FadeOffStart", FadeRange.x);
    Shader::SetGlobalFloat("_FadeOffEnd", FadeRange.y);
    Shader::SetGlobalFloat("_GroundHeight", GroundPos);
    Shader::SetGlobalVector("_Pivot", PlanePivot);
    Shader::SetGlobalVector("_PlaneRotation", PlaneRotation);
    // The offset only helps the editor's scene view; in play the shadow sits on the ground.
    Shader::SetGlobalFloat("_GroundOffset", 0.0f);
}

void PlanarShadowCtl::SetFeature(bool state) {
    // The main camera draws with the current pipeline's default renderer; without a camera or a
    // pipeline there is no feature list to walk.
    if (!CameraStaticFunction::GetMainCamera()) return;
    auto asset = render::GraphicsSettings::currentRenderPipeline();
    if (!asset || asset->renderers.empty() || !asset->renderers.front()) return;
    const bool active = state && UsePlannarShadow;
    for (const auto& feature : asset->renderers.front()->rendererFeatures())
        if (feature && feature->name == "PlanarShadow") feature->isActive = active;
}

void PlanarShadowCtl::UpdateShadowDir(const engine::Node& node) {
    if (!UsePlannarShadow) return;
    Shader::SetGlobalVector("_ShadowLightDir", Vector4(node.forward(), 0.0f));
    Shader::SetGlobalVector("_ShadowColor",
                            Vector4(ShadowColor.r, ShadowColor.g, ShadowColor.b, ShadowColor.a));
}

}  // namespace stalwyn::rendering
