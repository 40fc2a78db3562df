#pragma once
// Depth-of-field settings of the gaussian kind: the blur ramps in from gaussianStart to
// gaussianEnd (distances from the camera) up to gaussianMaxRadius.
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

class DepthOfField final : public VolumeComponentOf<DepthOfField> {
public:
    DepthOfField() : VolumeComponentOf("DepthOfField") {
        AddParameters({&gaussianStart, &gaussianEnd, &gaussianMaxRadius, &highQualitySampling});
    }

    FloatParameter gaussianStart{10.0f};
    FloatParameter gaussianEnd{30.0f};
    FloatParameter gaussianMaxRadius{1.0f};
    BoolParameter highQualitySampling{false};
};

}  // namespace stalwyn::render
