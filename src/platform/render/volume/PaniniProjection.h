#pragma once
// The stock panini projection: wide views are bent toward a cylindrical projection, `distance`
// of the way (0: none, 1: full); `cropToFit` scales the result back over the screen's edges.
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn::render {

class PaniniProjection final : public VolumeComponentOf<PaniniProjection> {
public:
    PaniniProjection() : VolumeComponentOf("PaniniProjection") { AddParameters({&distance, &cropToFit}); }
    bool IsActive() const { return distance.value > 0.0f; }

    ClampedFloatParameter distance{0.0f, 0.0f, 1.0f};
    ClampedFloatParameter cropToFit{1.0f, 0.0f, 1.0f};
};

}  // namespace stalwyn::render
