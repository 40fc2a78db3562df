#pragma once
// Depth-of-field settings. Gaussian: the blur ramps in from gaussianStart to gaussianEnd
// (distances from the camera) up to gaussianMaxRadius. Bokeh: a lens focused at focusDistance
// with its aperture (f-number), focal length (mm) and the shape of its blades.
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

enum class DepthOfFieldMode { Off = 0, Gaussian = 1, Bokeh = 2 };

class DepthOfField final : public VolumeComponentOf<DepthOfField> {
public:
    DepthOfField() : VolumeComponentOf("DepthOfField") {
        AddParameters({&gaussianStart, &gaussianEnd, &gaussianMaxRadius, &highQualitySampling, &mode, &focusDistance,
                       &aperture, &focalLength, &bladeCount, &bladeCurvature, &bladeRotation});
    }

    FloatParameter gaussianStart{10.0f};
    FloatParameter gaussianEnd{30.0f};
    FloatParameter gaussianMaxRadius{1.0f};
    BoolParameter highQualitySampling{false};
    /// A DepthOfFieldMode; the gaussian kind unless a profile says otherwise.
    EnumParameter mode{static_cast<int>(DepthOfFieldMode::Gaussian)};
    FloatParameter focusDistance{10.0f};
    FloatParameter aperture{5.6f};
    FloatParameter focalLength{50.0f};
    IntParameter bladeCount{5};
    FloatParameter bladeCurvature{0.0f};
    FloatParameter bladeRotation{0.0f};
};

}  // namespace stalwyn::render
