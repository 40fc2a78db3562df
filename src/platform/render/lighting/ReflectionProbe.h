#pragma once
// A reflection probe: where its cubemap comes from (baked, rendered at run time, or a texture
// given to it). The headless renderer renders no cubemaps; the probe carries its texture.
#include <memory>

#include "platform/engine/Component.h"

namespace stalwyn::render {

enum class ReflectionProbeMode { Baked = 0, Realtime = 1, Custom = 2 };

class ReflectionProbe : public engine::Component {
public:
    ReflectionProbe() : Component("ReflectionProbe") {}

    ReflectionProbeMode mode = ReflectionProbeMode::Baked;
    /// The cubemap a probe in Custom mode shows.
    std::shared_ptr<engine::Object> customBakedTexture;
};

}  // namespace stalwyn::render
