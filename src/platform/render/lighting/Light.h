#pragma once
// A light source on a node: its kind, colour and intensity. The headless engine lights nothing;
// code that asks whether a model brings its own light looks for this component.
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::render {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
/// The shadows a light casts.
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

/// How a light's contribution was baked.
enum class LightmapBakeType { Realtime = 4, Baked = 2, Mixed = 1 };
enum class MixedLightingMode { IndirectOnly = 0, Shadowmask = 2, Subtractive = 1 };

/// What baking left for a light; a scene template puts its own back when it is switched on.
struct LightBakingOutput {
    int probeOcclusionLightIndex = -1;
    int occlusionMaskChannel = -1;
    LightmapBakeType lightmapBakeType = LightmapBakeType::Realtime;
    MixedLightingMode mixedLightingMode = MixedLightingMode::IndirectOnly;
    bool isBaked = false;
};

class Light : public engine::Component {
public:
    Light() : Component("Light") {}

    LightType type = LightType::Directional;
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    float range = 10.0f;
    LightShadows shadows = LightShadows::None;
    LightBakingOutput bakingOutput;
};

}  // namespace stalwyn::render
