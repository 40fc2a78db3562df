#pragma once
// The unit impulse track of skill previews: each clip shakes the enemy preview units once. The
// impulse comes from the camera-rig impulse source on the battle scene's root, as a noise profile
// of the clip's per-axis frequency, amplitude and constant-wave flag, sustained to the clip's end,
// on channel 2; every enemy unit listens on that channel until the graph stops.
#include <memory>

#include "platform/math/MathTypes.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

namespace vcam {
class CameraRigImpulseSource;
}

class UnitImpulseSourceBehaviour : public engine::PlayableBehaviour {
public:
    /// The channel the unit impulses and their listeners use.
    static constexpr int kChannel = 2;

    Vector3 m_AssigneddefaultVelocity{0.0f};  // not used
    std::weak_ptr<vcam::CameraRigImpulseSource> m_TrackBinding;
    float sustainTime = 0.0f;
    Vector3 amplitude{0.0f};
    Vector3 frequency{0.0f};
    bool xConstant = false, yConstant = false, zConstant = false;

    void OnGraphStop(engine::Playable) override;
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData&) override;
};

class UnitImpulseSourceClip : public engine::PlayableAsset {
public:
    UnitImpulseSourceBehaviour template_;
    Vector3 amplitude{0.0f};
    Vector3 frequency{0.0f};
    bool xConstant = false, yConstant = false, zConstant = false;

    double duration() const override { return 0.2; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// Registers the track kind "UnitImpulseSourceTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
