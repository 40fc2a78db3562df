/*
 * Turns a noise profile into an offset at a given time: the layers are summed per axis, and the
 * orientation sum becomes a rotation only after the adding. Nothing is kept between calls, so the
 * same time and offsets give the same pose.
 */
#include "platform/vcam/Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/noise.hpp>

namespace stalwyn::vcam {

namespace {

float Evaluate(const NoiseParams& p, float time, float offset, float axisSeed) {
    if (p.Amplitude == 0.0f) return 0.0f;
    const float t = (time + offset) * p.Frequency;
    if (p.Constant) return p.Amplitude * std::cos(t * 2.0f * std::numbers::pi_v<float>);
    return p.Amplitude * glm::perlin(glm::vec2(t, axisSeed));
}

}  // namespace

Vector3 NoiseSettings::GetCombinedFilterResults(const std::vector<TransformNoiseParams>& layers,
                                                float time, Vector3 timeOffsets) {
    Vector3 sum(0.0f);
    for (size_t i = 0; i < layers.size(); ++i) {
        // Layers and axes sample different rows of the 2D noise, since a shared row would make
        // equal frequencies move in lockstep. Layer 0 uses 0.37, 11.37 and 23.37; layer 1 starts
        // at 2.10.
        const float seed = 0.37f + static_cast<float>(i) * 1.73f;
        sum.x += Evaluate(layers[i].X, time, timeOffsets.x, seed);
        sum.y += Evaluate(layers[i].Y, time, timeOffsets.y, seed + 11.0f);
        sum.z += Evaluate(layers[i].Z, time, timeOffsets.z, seed + 23.0f);
    }
    return sum;
}

void NoiseSettings::GetSignalAt(float time, Vector3 timeOffsets, Vector3& position, Quaternion& rotation) const {
    position = GetCombinedFilterResults(PositionNoise, time, timeOffsets);
    rotation = math::Euler(GetCombinedFilterResults(OrientationNoise, time, timeOffsets));
}

float PerlinNoise(float x, float y) {
    return std::clamp(0.5f + 0.5f * glm::perlin(glm::vec2(x, y)), 0.0f, 1.0f);
}

}  // namespace stalwyn::vcam
