#pragma once
// A noise profile: layers of per-axis waves. A constant layer is a cosine of its frequency (Hz)
// and amplitude; any other layer is smooth gradient noise of that frequency and amplitude. The
// signal at time t is the sum of the layers.
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/vcam/SignalSource.h"

namespace stalwyn::vcam {

struct NoiseParams {
    float Frequency = 0.0f;
    float Amplitude = 0.0f;
    bool Constant = false;
};

struct TransformNoiseParams {
    NoiseParams X, Y, Z;
};

struct NoiseSettings : SignalSource {
    std::vector<TransformNoiseParams> PositionNoise;
    std::vector<TransformNoiseParams> OrientationNoise;  // degrees about x, y and z

    /// The summed signal of `layers` at `time`, with per-axis phase offsets (seconds).
    static Vector3 GetCombinedFilterResults(const std::vector<TransformNoiseParams>& layers, float time,
                                            Vector3 timeOffsets);
    /// The layers at `time` with the given per-axis phase offsets (seconds).
    void GetSignalAt(float time, Vector3 timeOffsets, Vector3& position, Quaternion& rotation) const;
    void GetSignal(float timeSinceSignalStart, Vector3& position, Quaternion& rotation) const override {
        GetSignalAt(timeSinceSignalStart, Vector3(0.0f), position, rotation);
    }
};

}  // namespace stalwyn::vcam
