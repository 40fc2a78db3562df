#pragma once
// The stock bloom settings: bright parts of the image (above `threshold`) are blurred through a
// pyramid of half-size levels and added back by the uber material, `intensity` times, tinted.
// The pyramid starts at half (or quarter) the post-processing target and has at most
// `maxIterations` levels (the pipeline's renderer may cap it further).
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

class Bloom final : public VolumeComponentOf<Bloom> {
public:
    enum class Downscale { Half = 0, Quarter = 1 };

    Bloom() : VolumeComponentOf("Bloom") {
        AddParameters({&threshold, &intensity, &scatter, &clamp, &tint, &highQualityFiltering, &downscale, &maxIterations});
    }
    bool IsActive() const { return intensity.value > 0.0f; }
    bool quarter() const { return downscale.value == static_cast<int>(Downscale::Quarter); }

    ClampedFloatParameter threshold{0.9f, 0.0f, 65472.0f};
    ClampedFloatParameter intensity{0.0f, 0.0f, 65472.0f};
    ClampedFloatParameter scatter{0.7f, 0.0f, 1.0f};
    ClampedFloatParameter clamp{65472.0f, 0.0f, 65472.0f};
    ColorParameter tint{Color{1, 1, 1, 1}};
    BoolParameter highQualityFiltering{false};
    EnumParameter downscale{static_cast<int>(Downscale::Half)};
    ClampedIntParameter maxIterations{6, 2, 8};
};

}  // namespace stalwyn::render
