#pragma once
// A post-process volume: a profile, how much of it applies (`weight`) and in which order it is
// blended against other volumes (`priority`, higher applied later, so it wins).
//
// A global volume applies everywhere. A local one is a box of `size` around its node: inside it
// applies fully; outside it fades out over `blendDistance` from the box (no blend distance: it
// applies only inside). The camera's position decides.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/volume/VolumeProfile.h"

namespace stalwyn::render {

class Volume : public engine::Component {
public:
    Volume() : Component("Volume") {}

    bool isGlobal = true;
    /// Taken in [0, 1] when blending.
    float weight = 1.0f;
    float priority = 0.0f;
    float blendDistance = 0.0f;
    /// The local box's full size around the node's position.
    Vector3 size{1.0f, 1.0f, 1.0f};
    std::shared_ptr<VolumeProfile> profile;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace stalwyn::render
