#pragma once
// Skill tracks that move the enemy's preview squad: knock-back trajectories chained clip after
// clip, and the hook that pulls the squad so the target's attach point follows one of the
// caster's bones. Both act only on the squads the skill editor gives; in the game they find none.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "sequences/skill/DTBaseTrackAsset.h"
#include "sequences/skill/RoleUnitControl.h"

namespace stalwyn {

// --- displacement -------------------------------------------------------------------------------

class DisplacementImpactBehaviour : public engine::PlayableBehaviour {
public:
    DisplacementImpact displacement;
};

class DisplacementImpactClip : public engine::PlayableAsset {
public:
    DisplacementImpact displacement;
    DisplacementImpactBehaviour template_;

    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override;
};

/// Offsets every unit of the bound squad that takes part by the trajectory at the sequence's time.
class DisplacementImpactMixerBehaviour : public engine::PlayableBehaviour {
public:
    DisplacementImpactMixerBehaviour(engine::PlayableDirector& director, const engine::TrackAsset& track)
        : director_(&director), track_(&track) {}
    std::weak_ptr<RoleUnitControl> binding;
    void ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object* playerData) override;
    void OnGraphStop(engine::Playable) override;

private:
    engine::PlayableDirector* director_;
    const engine::TrackAsset* track_;
};

struct DisplacementImpactTrack {
    /// Numbers the track's trajectories, takes their origin from the bound squad's target and
    /// chains them, then makes the mixer.
    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                                       const engine::TrackAsset& track);
    /// Registers the track kind "DisplacementImpactTrack" (idempotent).
    static void RegisterTrack();

private:
    /// Each trajectory starts where the one before it ended.
    static void CalDisplacement(engine::TrackAsset& track);
};

// --- hook bone ----------------------------------------------------------------------------------

class HookBoneMotionBehaviour : public engine::PlayableBehaviour {
public:
    std::weak_ptr<engine::Node> ownBoneObj;
    std::weak_ptr<engine::Node> enemyBoneObj;
    Vector3 offset{0.0f};
    bool isLockFirstFrame = false;
    bool isEndReset = false;
    Vector2 spacingScaleVec2{1.0f, 1.0f};
    double m_ClipEnd = 0.0;
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
    int32_t m_Index = 0;
};

class HookBoneMotionClip : public engine::PlayableAsset {
public:
    std::string ownBonePath;
    std::weak_ptr<engine::Node> ownBoneObj;
    std::string enemyBonePath;
    std::weak_ptr<engine::Node> enemyBoneObj;
    Vector3 offset{0.0f};
    bool isBeforeX = true;
    bool isBeforeY = true;
    bool isBeforeZ = false;
    bool isLockFirstFrame = false;
    bool isEndReset = false;
    Vector2 spacingScaleVec2{1.0f, 1.0f};
    // Written by the track when the graph is built.
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
    int32_t m_Index = 0;
    double m_ClipEnd = 0.0;

    double duration() const override { return 1.0; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override;

    /// The attach node paths the editor offers (none without an editor).
    std::vector<std::string> bonePaths() const;
    /// Looks the caster's bone up by ownBonePath (none without an editor).
    void OnOwnPathChange();
    /// Looks the enemy's attach bone up by enemyBonePath in the enemy's attach point group.
    void OnEnemyPathChange();
    std::string ExportLua() const;
};

/// Pulls the enemy squad each frame so that its target's attach bone follows the caster's bone.
class HookBoneMotionMixerBehaviour : public engine::PlayableBehaviour {
public:
    HookBoneMotionMixerBehaviour(engine::PlayableDirector& director, const engine::TrackAsset& track)
        : director_(&director), track_(&track) {}
    std::weak_ptr<RoleUnitControl> _enemyControl;
    Vector3 _moveHook{0.0f};

    /// Works out the clips' hook windows from the new mixer's duration.
    void OnPlayableCreate(engine::Playable playable) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData&) override;
    void OnGraphStop(engine::Playable) override;

private:
    /// Places every unit around the hooked target; the target's hook offset.
    static Vector3 ComputeHookPos(const HookBoneMotionBehaviour& b, const RoleUnitControl& squad,
                                  const RoleUnitVO& target, const engine::Node* parent);
    static void ReleaseAll(const RoleUnitControl& squad);

    engine::PlayableDirector* director_;
    const engine::TrackAsset* track_;
};

struct HookBoneMotionTrack {
    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                                       const engine::TrackAsset& track);
    /// Registers the track kind "HookBoneMotionTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
