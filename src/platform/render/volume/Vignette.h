#pragma once
// The stock vignette settings: the screen's edges darken toward `color`, `intensity` strong,
// `smoothness` soft, around `center` (viewport coordinates), kept circular when `rounded`.
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

class Vignette final : public VolumeComponentOf<Vignette> {
public:
    Vignette() : VolumeComponentOf("Vignette") { AddParameters({&color, &center, &intensity, &smoothness, &rounded}); }
    bool IsActive() const { return intensity.value > 0.0f; }

    ColorParameter color{Color{0, 0, 0, 1}};
    Vector2Parameter center{Vector2(0.5f, 0.5f)};
    ClampedFloatParameter intensity{0.0f, 0.0f, 1.0f};
    ClampedFloatParameter smoothness{0.2f, 0.01f, 1.0f};
    BoolParameter rounded{false};
};

}  // namespace stalwyn::render
