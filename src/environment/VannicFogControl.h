#pragma once
// A band fog between a bottom and a top height, written to the shader globals once when the
// component is enabled (changes take effect at the next enable); disabling switches it off.
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::environment {

struct FogParams {
    using ContentRecord = void;  // content writes it as a nested object
    float FogMaxPercent = 1.0f;
    float FogBottom = -204.0f;
    float FogTop = 476.0f;
    float FogHeightOffset = 1.0f;
    float FogTransition = 5.0f;
    float NoFogDistance = 15.0f;
    float FogDensity = 0.008f;
    Color FogColor{0.4325f, 0.3953f, 0.3025f, 0.0f};
    Color FogBaseColor{0.12f, 0.23f, 0.5f, 0.4325f};
    Color FogGroundColor{1.0f, 0.92f, 0.62f, 0.3953f};
    Color FogSunColor{10.0f, 4.9725f, 1.2f, 0.3025f};
};

class VannicFogControl : public engine::Component {
public:
    VannicFogControl() : Component("VannicFogControl") {}

    FogParams _FogParams;
    /// The last "FogInfo" written.
    Vector4 fogInfo{0.0f};
    /// x and y are written from the parameters; z and w pass through.
    Vector4 fogInfo2{0.0f};

    /// Writes the fog (what enabling does).
    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void OnDisable() override;
};

void RegisterVannicFogControlType();

}  // namespace stalwyn::environment
