#pragma once
// What an impulse plays: a raw signal of a position and a rotation over the time since the
// signal started. Noise profiles are one kind; callers may bring their own.
#include "platform/math/MathTypes.h"

namespace stalwyn::vcam {

class SignalSource {
public:
    virtual ~SignalSource() = default;
    /// Seconds the signal lasts by itself; 0 for a signal that goes on (the envelope ends it).
    virtual float SignalDuration() const { return 0.0f; }
    virtual void GetSignal(float timeSinceSignalStart, Vector3& position, Quaternion& rotation) const = 0;
};

/// Two-dimensional gradient noise in 0..1 (0.5 on the integer lattice).
float PerlinNoise(float x, float y);

}  // namespace stalwyn::vcam
