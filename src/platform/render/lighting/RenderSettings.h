#pragma once
// Scene render settings: the fog and the ambient light. Main thread only.
#include "platform/math/MathTypes.h"

namespace stalwyn::render {

enum class FogMode {
    Linear = 1,
    Exponential = 2,
    ExponentialSquared = 3,
};

class RenderSettings {
public:
    static bool fog();
    static void setFog(bool on);
    static Color fogColor();
    static void setFogColor(Color color);
    static FogMode fogMode();
    static void setFogMode(FogMode mode);
    /// For the exponential modes; negative values are taken as 0.
    static float fogDensity();
    static void setFogDensity(float density);
    /// For the linear mode.
    static float fogStartDistance();
    static void setFogStartDistance(float distance);
    static float fogEndDistance();
    static void setFogEndDistance(float distance);

    /// The flat ambient light of the scene.
    static Color ambientLight();
    static void setAmbientLight(Color color);
};

}  // namespace stalwyn::render
