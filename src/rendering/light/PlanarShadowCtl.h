#pragma once
// Planar-shadow settings of a light-state component: the shader values of the projected shadow
// and the switch of the pipeline's "PlanarShadow" renderer feature.
#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::rendering {

class PlanarShadowCtl {
public:
    using ContentRecord = void;
    bool UsePlannarShadow = false;
    Color ShadowColor{0, 0, 0, 0.59f};
    float GroundPos = 0.001f;
    Vector4 PlanePivot{0.0f};
    Vector4 PlaneRotation{0.0f};
    bool FadeOffPlanarShader = false;
    Vector2 FadeRange{1.0f, 2.0f};
    float GroundOffset = 0.001f;

    void Enable();
    void Disable();
    void SetFadeOff();
    /// Switches the main camera's renderer features named "PlanarShadow": active when `state`
    /// and UsePlannarShadow are both on. Nothing without a main camera or a pipeline.
    void SetFeature(bool state);
    void UpdateShadowDir(const engine::Node& node);
    bool ShowFade() const { return UsePlannarShadow && FadeOffPlanarShader; }
};

}  // namespace stalwyn::rendering
