#pragma once
// The camera-rig offset track of skills: while a clip plays, the battle virtual camera of the
// active scene ("Cameras/vcam_battle") is shifted and turned by the clip's offsets; at the
// clip's end the offsets it had at the clip's first frame come back.
#include <memory>

#include "lua/libs/camera/CameraUtilityComponents.h"
#include "platform/timeline/PlayableBehaviour.h"

namespace stalwyn {

class CameraRigOffsetBehaviour : public engine::PlayableBehaviour {
public:
    Vector3 PosOffset{0.0f};
    Vector3 RotOffset{0.0f};  // Euler degrees
    std::weak_ptr<PyrrinCameraRigCameraOffset> offsetCompenont;
    bool m_IsFirstFrame = true;
    Vector3 m_Pos{0.0f};
    Vector3 m_Rot{0.0f};

    void ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
};

class CameraRigOffsetMixerBehavior : public engine::PlayableBehaviour {};

class CameraRigOffsetPlayableAsset : public engine::PlayableAsset {
public:
    CameraRigOffsetBehaviour template_;
    std::weak_ptr<PyrrinCameraRigCameraOffset> offsetCompenont;

    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director,
                                                               engine::Node* owner) override;
    /// Registers the track kind "CameraRigOffsetTrackAsset" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
