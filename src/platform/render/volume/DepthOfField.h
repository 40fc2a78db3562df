#pragma once
// The stock depth-of-field settings. Off draws nothing; the gaussian kind ramps the blur in from
// gaussianStart to gaussianEnd (distances from the camera) up to gaussianMaxRadius; the bokeh
// kind blurs by a lens focused at focusDistance with that aperture and focal length.
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

class DepthOfField final : public VolumeComponentOf<DepthOfField> {
public:
    enum class Mode { Off = 0, Gaussian = 1, Bokeh = 2 };

    DepthOfField() : VolumeComponentOf("DepthOfField") {
        AddParameters({&gaussianStart, &gaussianEnd, &gaussianMaxRadius, &highQualitySampling, &mode, &focusDistance,
                       &aperture, &focalLength});
    }
    bool IsActive() const { return mode.value != static_cast<int>(Mode::Off); }

    FloatParameter gaussianStart{10.0f};
    FloatParameter gaussianEnd{30.0f};
    FloatParameter gaussianMaxRadius{1.0f};
    BoolParameter highQualitySampling{false};
    EnumParameter mode{static_cast<int>(Mode::Off)};
    FloatParameter focusDistance{10.0f};
    ClampedFloatParameter aperture{5.6f, 1.0f, 32.0f};
    ClampedFloatParameter focalLength{50.0f, 1.0f, 300.0f};
};

}  // namespace stalwyn::render
