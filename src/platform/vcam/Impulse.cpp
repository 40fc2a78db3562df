/*
 * Keeps a list of timed impulses and sums their signals for listeners. A source's definition is
 * copied into an event stamped with the impulse clock; each query drops the ended events, then
 * adds up those sharing a channel with the mask, scaled by envelope, gain and velocity. Sources
 * and listeners meet only in the one shared manager. One listener adds the sum to a camera state's
 * corrections, the other shifts its own node and takes the previous shift back first.
 */
#include "platform/vcam/Impulse.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn::vcam {

ImpulseManager& ImpulseManager::Instance() {
    static ImpulseManager manager;
    // Impulses belong to one engine run: a reset starts with none.
    const uint64_t generation = engine::Engine::Get().generation();
    if (manager.generation_ != generation) {
        manager.events_.clear();
        manager.IgnoreTimeScale = false;
        manager.generation_ = generation;
    }
    return manager;
}

double ImpulseManager::CurrentTime() const {
    return IgnoreTimeScale ? engine::Time::unscaledTime() : engine::Time::time();
}

// With attack 0, sustain 0.2 and decay 0.7, t = 0.55 is 0.35 into the decay and gives 0.5. A phase
// of zero length fails its strict comparison, so it never divides by zero.
float ImpulseManager::Event::Envelope(float t) const {
    if (t < 0.0f) return 0.0f;
    if (t < def.m_AttackTime) return t / def.m_AttackTime;
    t -= def.m_AttackTime;
    if (t <= def.m_SustainTime) return 1.0f;
    t -= def.m_SustainTime;
    if (t < def.m_DecayTime) return 1.0f - t / def.m_DecayTime;
    return 0.0f;
}

void ImpulseManager::Add(const ImpulseDefinition& definition, float velocity) {
    // Without a signal no event is stored, which lets GetImpulseAt dereference m_RawSignal
    // unchecked.
    if (!definition.m_RawSignal) return;
    Event e;
    e.def = definition;
    // With no negative phase, Duration matches the moment the envelope reaches zero, so dropping
    // an event then cuts nothing off.
    e.def.m_AttackTime = std::max(0.0f, e.def.m_AttackTime);
    e.def.m_SustainTime = std::max(0.0f, e.def.m_SustainTime);
    e.def.m_DecayTime = std::max(0.0f, e.def.m_DecayTime);
    e.start = CurrentTime();
    e.velocity = velocity;
    // The raw pointer stays valid because the event's own def shares ownership of the signal.
    e.noise = dynamic_cast<const NoiseSettings*>(e.def.m_RawSignal.get());
    if (definition.m_Randomize) {
        auto next = [this] {
            // An xorshift step: a nonzero seed never turns into zero. The remainder scaled by 0.01
            // gives phases from 0 to 99.99.
            seed_ ^= seed_ << 13;
            seed_ ^= seed_ >> 17;
            seed_ ^= seed_ << 5;
            return static_cast<float>(seed_ % 10000u) * 0.01f;
        };
        e.offsets = Vector3(next(), next(), next());
    }
    events_.push_back(std::move(e));
}

bool ImpulseManager::GetImpulseAt(int channelMask, Vector3& position, Quaternion& rotation) {
    const double now = CurrentTime();
    // Ended events leave the list here, so activeCount may still include them until the next
    // query.
    std::erase_if(events_, [now](const Event& e) { return now - e.start > e.Duration(); });
    position = Vector3(0.0f);
    rotation = math::Identity();
    bool any = false;
    for (const auto& e : events_) {
        // Channel 2 is heard with mask 3, as they share a bit, but not with mask 1.
        if ((e.def.m_ImpulseChannel & channelMask) == 0) continue;
        const float t = static_cast<float>(now - e.start);
        const float scale = e.Envelope(t) * e.def.m_AmplitudeGain * e.velocity;
        const float signalTime = t * e.def.m_FrequencyGain;
        if (e.noise != nullptr) {
            position += scale * NoiseSettings::GetCombinedFilterResults(e.noise->PositionNoise, signalTime, e.offsets);
            const Vector3 euler =
                scale * NoiseSettings::GetCombinedFilterResults(e.noise->OrientationNoise, signalTime, e.offsets);
            rotation = rotation * math::Euler(euler);
        } else {
            Vector3 p(0.0f);
            Quaternion q = math::Identity();
            // A signal that is not a noise profile takes a single time, so only the x phase is
            // used.
            e.def.m_RawSignal->GetSignal(signalTime + e.offsets.x, p, q);
            position += scale * p;
            rotation = rotation * glm::slerp(math::Identity(), q, scale);
        }
        any = true;
    }
    return any;
}

// Only the length counts: the default (0, -1, 0) gives a strength of 1, and its direction is not
// passed on.
void CameraRigImpulseSource::GenerateImpulse() { GenerateImpulse(glm::length(m_DefaultVelocity)); }

void CameraRigImpulseSource::GenerateImpulse(float velocity) {
    ImpulseManager::Instance().Add(m_ImpulseDefinition, velocity);
}

void CameraRigImpulseListener::PostPipelineStageCallback(CameraRigVirtualCamera&, Stage stage,
                                                         CameraState& state, float deltaTime) {
    if (stage != Stage::Noise) return;
    Vector3 position(0.0f);
    Quaternion rotation = math::Identity();
    const bool impulse = ImpulseManager::Instance().GetImpulseAt(m_ChannelMask, position, rotation);
    if (impulse) {
        position *= m_Gain;
        rotation = glm::slerp(math::Identity(), rotation, m_Gain);
    }
    Vector3 reactionPosition;
    Quaternion reactionRotation;
    // Called without an impulse too, with a zero position, so a reaction can still contribute
    // after the impulses end. Its input already has the gain applied.
    const bool reaction = m_ReactionSettings.GetReaction(deltaTime, position,
                                                         reactionPosition, reactionRotation);
    if (!impulse && !reaction) return;
    if (reaction) {
        position += reactionPosition;
        rotation = rotation * reactionRotation;
    }
    state.PositionCorrection += position;
    state.OrientationCorrection = state.OrientationCorrection * rotation;
}

void CameraRigIndependentImpulseListener::Restore() {
    if (!node()) return;
    node()->setLocalPosition(node()->localPosition() - offset_);
    // Undoes the right-hand multiplication in LateUpdate. Clearing both offsets afterwards makes a
    // second Restore change nothing.
    node()->setLocalRotation(node()->localRotation() * glm::inverse(rotationOffset_));
    offset_ = Vector3(0.0f);
    rotationOffset_ = math::Identity();
}

void CameraRigIndependentImpulseListener::LateUpdate() {
    // Must come first, or each frame's shake would pile onto the last; it also leaves the node
    // unshaken when no impulse is running.
    Restore();
    Vector3 position;
    Quaternion rotation;
    if (!ImpulseManager::Instance().GetImpulseAt(m_ChannelMask, position, rotation)) return;
    offset_ = position * m_Gain;
    rotationOffset_ = glm::slerp(math::Identity(), rotation, m_Gain);
    node()->setLocalPosition(node()->localPosition() + offset_);
    node()->setLocalRotation(node()->localRotation() * rotationOffset_);
}

void CameraRigIndependentImpulseListener::OnDisable() { Restore(); }

}  // namespace stalwyn::vcam
