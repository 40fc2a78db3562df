#pragma once
// The stock motion-blur settings: the image is smeared along the camera's motion since the last
// frame, `intensity` strong, each sample's velocity capped at `clamp`; `quality` picks the pass.
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

class MotionBlur final : public VolumeComponentOf<MotionBlur> {
public:
    enum class Quality { Low = 0, Medium = 1, High = 2 };

    MotionBlur() : VolumeComponentOf("MotionBlur") { AddParameters({&quality, &intensity, &clamp}); }
    bool IsActive() const { return intensity.value > 0.0f; }

    EnumParameter quality{static_cast<int>(Quality::Low)};
    ClampedFloatParameter intensity{0.0f, 0.0f, 1.0f};
    ClampedFloatParameter clamp{0.05f, 0.0f, 0.2f};
};

}  // namespace stalwyn::render
