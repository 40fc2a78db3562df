#pragma once
// One lighting look of a scene's main light: the light's colour and intensity and the global
// shader values the character, effect and environment shaders read. Applying a state writes them;
// two states blend field by field.
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"

namespace stalwyn::render {
class Light;
}

namespace stalwyn::rendering {

struct CustomScalar {
    using ContentRecord = void;
    std::string name;
    float value = 0.0f;
};

struct CustomColor {
    using ContentRecord = void;
    std::string name;
    Color value;
};

class LightState {
public:
    using ContentRecord = void;  // content writes a state as a nested object
    Color lightColor{1, 1, 1, 1};
    float lightIntensity = 1.0f;
    float ShadowDarker = 1.0f;
    float RealTimeShadowDarker = 1.0f;
    bool enableEnvAdjust = false;
    Color envfilter{1, 1, 1, 1};
    float envHue = 0.0f;         // degrees
    float envSaturation = 0.0f;  // percent
    float envValue = 0.0f;
    float CharacterShadowAtten = 1.0f;
    Color characterLightColor{1, 1, 1, 1};
    Color characterEnvLightTint{1, 1, 1, 1};
    Color characterViewLightColor{0, 0, 0, 1};
    Color characterRimColor{0, 0, 0, 1};
    Color characterRimColorBlack{0, 0, 0, 1};
    Color indirectTint{1, 1, 1, 1};
    bool fogEnable = true;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogDensity = 0.01f;
    Color effectTint01{1, 1, 1, 1};
    Color effectTint02{1, 1, 1, 1};
    Color effectTint03{1, 1, 1, 1};
    float globalEmissionStrength = 1.0f;
    std::vector<CustomScalar> customScalars;
    std::vector<CustomColor> customColors;

    /// Writes the blend of the two states at t (clamped to [0, 1]) into this one. The switches, fog
    /// fields and custom lists are not blended: this state keeps its own.
    void LerpState(const LightState& stat1, const LightState& stat2, float lerp);
    /// Gives the light (when there is one) this state's colour and intensity, writes the shader
    /// globals and switches the built-in fog off (these shaders do their own).
    void ApplySate(render::Light* light = nullptr) const;
    /// Same custom value names, in the same order.
    bool SchemeCompare(const LightState& other) const;
};

}  // namespace stalwyn::rendering
