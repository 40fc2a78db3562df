#pragma once
// The depth fog of effects: the node's fog settings written to the shader globals in the late
// frame whenever a value or the node's position changed since the last write.
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::rendering {

class DepthFogControl : public engine::Component {
public:
    enum class DepthFogBlendMode { Blend = 0, Additive = 1 };
    enum class DepthFogMode { LinearMode = 0, RadiusMode = 1, MixMode = 2 };

    DepthFogControl() : Component("DepthFogControl") {}

    bool DepthFogOn = false;
    DepthFogBlendMode BlendMode = DepthFogBlendMode::Blend;
    Color FogColor{0, 0, 0, 1};  // gamma space
    DepthFogMode Mode = DepthFogMode::LinearMode;
    float FogIntensity = 0.9f;
    float LinearStart = 5.0f, LinearEnd = 20.0f;
    bool FarCtrlOn = false;
    float FarStart = 5.0f, FarEnd = 20.0f;
    Vector3 PivotOffset{0.0f};
    float RadiusStart = 1.0f, RadiusEnd = 5.0f;

    /// Writes the keyword and every global, unless nothing changed and `force` is false.
    void Apply(bool force);
    /// Every field back to its default, then a forced Apply.
    void ResetProperty();

    /// sRGB to linear, the exact piecewise curve.
    static float GammaToLinear(float c);

protected:
    void LateUpdate() override { Apply(false); }
    void OnDisable() override;

private:
    bool _prevDepthFogOn = false;
    DepthFogBlendMode _prevBlendMode{};
    Color _prevFogColor{0, 0, 0, 0};
    float _prevFogIntensity = 0.0f;
    DepthFogMode _prevMode{};
    float _prevLinearStart = 0.0f, _prevLinearEnd = 0.0f;
    bool _prevFarCtrlOn = false;
    float _prevFarStart = 0.0f, _prevFarEnd = 0.0f;
    Vector3 _prevPivotOffset{0.0f};
    float _prevRadiusStart = 0.0f, _prevRadiusEnd = 0.0f;
};

void RegisterDepthFogControlType();

}  // namespace stalwyn::rendering
