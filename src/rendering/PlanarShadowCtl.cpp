#include "rendering/PlanarShadowCtl.h"

#include "platform/render/pipeline/Camera.h"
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

void PlanarShadowCtl::SetFeature(bool /*state*/) {
    // No camera, or a camera without pipeline data (every camera of the headless pipeline): there
    // is no renderer feature list to walk.
    if (!engine::Camera::main()) return;
}

void PlanarShadowCtl::UpdateShadowDir(const engine::Node& node) {
    if (!UsePlannarShadow) return;
    Shader::SetGlobalVector("_ShadowLightDir", Vector4(node.forward(), 0.0f));
    Shader::SetGlobalVector("_ShadowColor",
                            Vector4(ShadowColor.r, ShadowColor.g, ShadowColor.b, ShadowColor.a));
}

}  // namespace stalwyn::rendering
