#pragma once
// Camera impulses: a source sends a signal (a noise profile shaped by an attack, sustain and
// decay envelope) on a channel; listeners whose channel mask has that channel add it to what they
// move, scaled by their gain. Impulse time runs on the engine's scaled clock (a paused game
// pauses the shake) unless the manager is told to ignore the time scale.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/vcam/Noise.h"
#include "platform/vcam/Reaction.h"
#include "platform/vcam/RigStage.h"

namespace stalwyn::vcam {

/// How an impulse reaches its listeners. Legacy is the attack, sustain and decay envelope heard
/// alike by every listener on its channels; the manager has no distance or propagation model, so
/// the other types play that way too.
enum class ImpulseTypes { Uniform = 0, Dissipating = 1, Propagating = 2, Legacy = 3 };

struct ImpulseDefinition {
    ImpulseTypes m_ImpulseType = ImpulseTypes::Legacy;
    int m_ImpulseChannel = 1;  // a bit mask
    std::shared_ptr<const SignalSource> m_RawSignal;
    float m_AmplitudeGain = 1.0f;
    float m_FrequencyGain = 1.0f;
    bool m_Randomize = true;  // random phase per impulse
    float m_AttackTime = 0.0f;
    float m_SustainTime = 0.2f;
    float m_DecayTime = 0.7f;
};

class ImpulseManager {
public:
    static ImpulseManager& Instance();
    /// Drops every running impulse.
    void Clear() { events_.clear(); }

    bool IgnoreTimeScale = false;
    /// Now on the impulse clock: the engine's scaled time, or unscaled when ignoring the scale.
    double CurrentTime() const;

    void Add(const ImpulseDefinition& definition, float velocity);
    /// The summed signal of the running impulses on any channel of the mask; false when none.
    bool GetImpulseAt(int channelMask, Vector3& position, Quaternion& rotation);
    size_t activeCount() const { return events_.size(); }

private:
    struct Event {
        ImpulseDefinition def;
        double start = 0.0;
        float velocity = 1.0f;
        Vector3 offsets{0.0f};
        // Set when the signal is a noise profile, which takes a phase per axis.
        const NoiseSettings* noise = nullptr;
        float Envelope(float t) const;
        float Duration() const { return def.m_AttackTime + def.m_SustainTime + def.m_DecayTime; }
    };
    std::vector<Event> events_;
    uint64_t generation_ = 0;
    uint32_t seed_ = 0x9e3779b9u;
};

class CameraRigImpulseSource : public engine::Component {
public:
    CameraRigImpulseSource() : Component("CameraRigImpulseSource") {}
    ImpulseDefinition m_ImpulseDefinition;
    /// The velocity an impulse without one of its own takes; its length scales the signal.
    Vector3 m_DefaultVelocity{0.0f, -1.0f, 0.0f};
    /// Starts one impulse now at the default velocity.
    void GenerateImpulse();
    /// Starts one impulse now, the signal scaled by `velocity`.
    void GenerateImpulse(float velocity);
};

/// An extension of a virtual camera: adds the impulse signal at the noise stage.
class CameraRigImpulseListener : public CameraRigExtension {
public:
    CameraRigImpulseListener() : CameraRigExtension("CameraRigImpulseListener") {}
    int m_ChannelMask = 1;
    float m_Gain = 1.0f;
    /// A reaction the impulses set off, added on top of them.
    ReactionSettings m_ReactionSettings;
    void PostPipelineStageCallback(CameraRigVirtualCamera& vcam, Stage stage, CameraState& state,
                                   float deltaTime) override;
};

/// Shakes the node it sits on (any node, not only cameras): its local position carries the signal
/// on top of where the node would be, and gets it back when the listener is disabled.
class CameraRigIndependentImpulseListener : public engine::Component {
public:
    CameraRigIndependentImpulseListener() : Component("CameraRigIndependentImpulseListener") {}
    int m_ChannelMask = 1;
    float m_Gain = 1.0f;
    Vector3 currentOffset() const { return offset_; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Restore();
    Vector3 offset_{0.0f};
    Quaternion rotationOffset_ = math::Identity();
};

}  // namespace stalwyn::vcam
