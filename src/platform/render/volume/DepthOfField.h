#pragma once
// The stock depth-of-field settings. Off draws nothing; the gaussian kind ramps the blur in from
// gaussianStart to gaussianEnd (distances from the camera) up to gaussianMaxRadius; the bokeh
// kind blurs by a lens focused at focusDistance with its aperture (f-number), focal length (mm)
// and the shape of its blades.
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

enum class DepthOfFieldMode { Off = 0, Gaussian = 1, Bokeh = 2 };

class DepthOfField final : public VolumeComponentOf<DepthOfField> {
public:
    using Mode = DepthOfFieldMode;

    DepthOfField() : VolumeComponentOf("DepthOfField") {
        AddParameters({&gaussianStart, &gaussianEnd, &gaussianMaxRadius, &highQualitySampling, &mode, &focusDistance,
                       &aperture, &focalLength, &bladeCount, &bladeCurvature, &bladeRotation});
    }
    bool IsActive() const { return mode.value != static_cast<int>(Mode::Off); }

    FloatParameter gaussianStart{10.0f};
    FloatParameter gaussianEnd{30.0f};
    FloatParameter gaussianMaxRadius{1.0f};
    BoolParameter highQualitySampling{false};
    /// A DepthOfFieldMode.
    EnumParameter mode{static_cast<int>(Mode::Off)};
    FloatParameter focusDistance{10.0f};
    ClampedFloatParameter aperture{5.6f, 1.0f, 32.0f};
    ClampedFloatParameter focalLength{50.0f, 1.0f, 300.0f};
    IntParameter bladeCount{5};
    FloatParameter bladeCurvature{0.0f};
    FloatParameter bladeRotation{0.0f};
};

}  // namespace stalwyn::render
