#pragma once
// An environment source: what a camera that selected it gets when it begins rendering, and
// whether it asks for the weather mask.
#include <cstdint>
#include <memory>

#include "platform/math/MathTypes.h"
#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::environment {

/// Rendering-layer bits: a renderer whose mask holds WeatherMask occludes rain and snow.
struct RenderingLayerMaskDef {
    static constexpr uint32_t Default = 1;
    static constexpr uint32_t WeatherMask = 32;
};

/// What a source asks of the weather mask for one camera frame.
struct WeatherMaskData {
    bool enable = false;
    /// Real seconds since start-up; later than the camera's last use re-renders every slice.
    float forceUpdateTime = 0.0f;
    /// Centre of the mask; the camera's position when null.
    std::weak_ptr<engine::Node> centerObj;
    Vector3 centerPos{0.0f};
    uint32_t renderingLayerMask = 0;
};

class IWeatherDriver {
public:
    virtual ~IWeatherDriver() = default;
    /// Records the source's global shader values and keywords.
    virtual void OnApply(render::CommandBuffer& cmd) = 0;
    virtual WeatherMaskData GetWeatherMaskData() = 0;
};

}  // namespace stalwyn::environment
