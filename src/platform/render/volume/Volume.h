#pragma once
// A post-process volume: a profile, how much of it applies (`weight`) and in which order it is
// blended against other volumes (`priority`, higher applied later, so it wins).
//
// Only global volumes contribute: a local volume needs a shape and a camera position to weigh
// it by, which no caller has yet.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/volume/VolumeProfile.h"

namespace stalwyn::render {

class Volume : public engine::Component {
public:
    Volume() : Component("Volume") {}

    bool isGlobal = true;
    /// Taken in [0, 1] when blending.
    float weight = 1.0f;
    float priority = 0.0f;
    std::shared_ptr<VolumeProfile> profile;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace stalwyn::render
