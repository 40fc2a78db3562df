#pragma once
// An effect light on an effect template, point or directional. Every enabled effect light joins
// one list in the order it was enabled; the first three feed the global light arrays of the FX
// lighting group. The list references the components and owns nothing.
#include <array>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::effects {

class FXLight : public engine::Component {
public:
    enum class FXLightType : int32_t { directional = 0, point = 1 };

    FXLight() : Component("FXLight") {}

    FXLightType LightType = FXLightType::point;
    Color LightColor{1, 1, 1, 1};
    float LightAtten = 2;
    float LightRange = 1;

    bool isPoint() const { return LightType == FXLightType::point; }
    /// Entry `index` of the two arrays: the world position (point; w 1) or the node's backward
    /// axis (directional; w 0), and the colour times the attenuation with 1 / range in w.
    void SetDataArray(std::array<Vector4, 3>& posArray, std::array<Vector4, 3>& colorArray,
                      size_t index) const;
    /// -1 when light1 is brighter than light2, else 1.
    static int compare(const FXLight& light1, const FXLight& light2);

    /// The enabled effect lights, in enable order.
    static const std::vector<FXLight*>& lights();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterFXLightType();

}  // namespace stalwyn::effects
