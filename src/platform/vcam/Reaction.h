#pragma once
// A secondary reaction: the ringing that follows an impulse. The strength of the impulse offset a
// listener receives sets it off; it plays its own noise profile at that strength, fading to
// nothing over its duration once the impulse stops growing. A stronger impulse lifts it again.
#include <memory>

#include "platform/math/MathTypes.h"
#include "platform/vcam/Noise.h"

namespace stalwyn::vcam {

struct ReactionSettings {
    /// The reaction's own signal; without one there is no reaction.
    std::shared_ptr<const NoiseSettings> m_SecondaryNoise;
    float m_AmplitudeGain = 1.0f;
    float m_FrequencyGain = 1.0f;
    /// Seconds from the last lift to silence.
    float m_Duration = 1.0f;

    /// Feeds this frame's impulse offset and advances by `deltaTime` (negative counts as 0);
    /// true with the reaction's offset while it runs.
    bool GetReaction(float deltaTime, Vector3 impulsePosition, Vector3& position, Quaternion& rotation);
    /// Stops a running reaction.
    void Reset();
    bool running() const { return running_; }
    /// The strength the reaction has now (before its gain).
    float strength() const;

private:
    bool running_ = false;
    float initial_ = 0.0f;     // strength at the last lift
    float sinceLift_ = 0.0f;   // fade clock
    float noiseTime_ = 0.0f;   // the signal's own clock, running while the reaction does
};

}  // namespace stalwyn::vcam
