/*
 * Advances the clocks of a running reaction, compares the incoming offset's length with the
 * strength left, and scales the secondary noise by the result. The fade and the noise have
 * separate clocks, so a new lift restarts the fade without making the noise jump.
 */
#include "platform/vcam/Reaction.h"

#include <algorithm>
#include <cmath>

namespace stalwyn::vcam {

float ReactionSettings::strength() const {
    if (!running_ || m_Duration <= 0.0f) return 0.0f;
    const float fade = 1.0f - sinceLift_ / m_Duration;
    // The fade is squared: an initial strength of 2 and a duration of 1 s leave 2 * 0.5 * 0.5 =
    // 0.5 after half a second.
    return fade > 0.0f ? initial_ * fade * fade : 0.0f;
}

void ReactionSettings::Reset() {
    running_ = false;
    initial_ = sinceLift_ = noiseTime_ = 0.0f;
}

bool ReactionSettings::GetReaction(float deltaTime, Vector3 impulsePosition, Vector3& position,
                                   Quaternion& rotation) {
    position = Vector3(0.0f);
    rotation = math::Identity();
    if (!m_SecondaryNoise || !(m_Duration > 0.0f)) {
        Reset();
        return false;
    }
    const float step = std::isfinite(deltaTime) ? std::max(0.0f, deltaTime) : 0.0f;
    if (running_) {
        sinceLift_ += step;
        noiseTime_ += step;
    }
    const float incoming = glm::length(impulsePosition);
    // Compares with the strength already faded this frame, so a falling impulse lifts the reaction
    // again as long as it stays above the fade.
    if (std::isfinite(incoming) && incoming > 0.0f && incoming > strength()) {
        if (!running_) noiseTime_ = 0.0f;
        running_ = true;
        initial_ = incoming;
        sinceLift_ = 0.0f;
    }
    const float amount = strength() * m_AmplitudeGain;
    if (!running_ || amount <= 0.0f) {
        Reset();
        return false;
    }
    const float t = noiseTime_ * m_FrequencyGain;
    position = amount * NoiseSettings::GetCombinedFilterResults(m_SecondaryNoise->PositionNoise, t, Vector3(0.0f));
    rotation = math::Euler(amount * NoiseSettings::GetCombinedFilterResults(m_SecondaryNoise->OrientationNoise, t,
                                                                            Vector3(0.0f)));
    return true;
}

}  // namespace stalwyn::vcam
