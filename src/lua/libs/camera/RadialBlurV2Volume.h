#pragma once
// The radial screen blur as a volume component: a centre in viewport units, the radius the blur
// reaches and the radius it starts at (0 and 0: no blur).
#include "platform/render/volume/VolumeComponent.h"

namespace stalwyn {

class RadialBlurV2Volume final : public render::VolumeComponentOf<RadialBlurV2Volume> {
public:
    RadialBlurV2Volume() : VolumeComponentOf("RadialBlurV2Volume") {
        AddParameters({&centerX, &centerY, &radius, &startRadius});
    }
    render::FloatParameter centerX{0.5f};
    render::FloatParameter centerY{0.5f};
    render::FloatParameter radius{0.0f};
    render::FloatParameter startRadius{0.0f};
};

}  // namespace stalwyn
