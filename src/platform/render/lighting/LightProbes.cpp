/*
 * Blends baked probes by inverse squared distance in two passes: the first sums the weights, the
 * second scales each probe by its share. Probes at distances 1 and 2 weigh 1 and 0.25, total 1.25,
 * so they contribute 0.8 and 0.2.
 */
#include "platform/render/lighting/LightProbes.h"

#include <algorithm>

#include "platform/render/lighting/LightmapSettings.h"

namespace stalwyn::render {

SphericalHarmonicsL2 LightProbes::Interpolate(Vector3 position) const {
    const size_t n = std::min(positions.size(), bakedProbes.size());
    auto squaredDistance = [&](size_t i) {
        const Vector3 d = positions[i] - position;
        return static_cast<double>(d.x) * d.x + static_cast<double>(d.y) * d.y + static_cast<double>(d.z) * d.z;
    };
    double total = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double squared = squaredDistance(i);
        // Within about 1e-6 units the probe counts as hit, which also keeps the divisions below
        // away from zero.
        if (squared < 1e-12) return bakedProbes[i];
        total += 1.0 / squared;
    }
    SphericalHarmonicsL2 sum;
    // Weights are normalised before they scale the light, so far probes cannot overflow it.
    for (size_t i = 0; i < n; ++i) sum = sum + bakedProbes[i] * static_cast<float>(1.0 / squaredDistance(i) / total);
    return sum;
}

SphericalHarmonicsL2 LightProbes::GetInterpolatedProbe(Vector3 position) {
    const auto& probes = LightmapSettings::lightProbes();
    return probes ? probes->Interpolate(position) : SphericalHarmonicsL2{};
}

}  // namespace stalwyn::render
