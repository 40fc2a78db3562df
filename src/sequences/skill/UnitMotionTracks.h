#pragma once
// Skill tracks that move or swap the characters of a skill: the high-detail model swap of the
// editor's preview, the caster's z movement between its own place, the target and fixed
// stations, and the fight-length spans carried for the game's configuration.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/timeline/PlayableBehaviour.h"
#include "sequences/skill/DTBaseTrackAsset.h"

namespace stalwyn {

// --- high-detail model --------------------------------------------------------------------------

/// Asks the editor host to show the high-detail preview model while the clip plays.
class ApplyHDModelBehaviour : public engine::PlayableBehaviour {
public:
    std::weak_ptr<engine::Node> _sceneNode;  // never set or read
    void OnBehaviourPlay(engine::Playable, const engine::FrameData&) override;
    void OnBehaviourPause(engine::Playable, const engine::FrameData&) override;
};

class ApplyHDModelClip : public engine::PlayableAsset {
public:
    double duration() const override { return 0.5; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override {
        return std::make_shared<ApplyHDModelBehaviour>();
    }
    std::string ExportLua() const { return {}; }
    /// Registers the track kind "ApplyHDModelTrack" (idempotent).
    static void RegisterTrack();
};

// --- z movement ---------------------------------------------------------------------------------

enum class MoveTargetType : int32_t { Forward = 1, Reposition = 2, SceneCenter = 3, ArtifactBack = 4 };

class CharacterZMovementBehaviour : public engine::PlayableBehaviour {
public:
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
    float moveOffset = 0.0f;
    MoveTargetType targetType = MoveTargetType::Forward;
    Vector3 startPos{0.0f};
    Vector3 endPos{0.0f};
};

class CharacterZMovementClip : public engine::PlayableAsset {
public:
    CharacterZMovementBehaviour template_;
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
    float moveOffset = 0.0f;
    MoveTargetType targetType = MoveTargetType::Forward;
    Vector3 startPos{0.0f};
    Vector3 endPos{0.0f};

    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector&, engine::Node*) override;
};

/// Places the bound node by the sequence's time along the stations of the track's clips.
class CharacterZMovementMixerBehaviour : public engine::PlayableBehaviour {
public:
    CharacterZMovementMixerBehaviour(engine::PlayableDirector& director, const engine::TrackAsset& track)
        : director_(&director), track_(&track) {}
    std::weak_ptr<engine::Node> trackBinding;
    void ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object* playerData) override;

private:
    engine::PlayableDirector* director_;
    const engine::TrackAsset* track_;
    // The clips' behaviours, looked up on the first frame: the director makes them with this
    // mixer and drops them with it.
    std::vector<std::shared_ptr<CharacterZMovementBehaviour>> inputs_;
    bool resolved_ = false;
    const engine::Node* bound_ = nullptr;  // what trackBinding was last set to
};

struct CharacterZMovementTrack {
    /// Writes the stations into the track's clips (from the own and enemy positions the editor
    /// gives, zero in the game) and makes the mixer.
    static std::shared_ptr<engine::PlayableBehaviour> CreateTrackMixer(engine::PlayableDirector& director,
                                                                       const engine::TrackAsset& track);
    /// Registers the track kind "CharacterZMovementTrack" (idempotent).
    static void RegisterTrack();
};

// --- fight length -------------------------------------------------------------------------------

enum class MotionDir : int32_t { Forward = 0, Backward = 1 };

class FightLengthTweenBehaviour : public engine::PlayableBehaviour {
public:
    MotionDir dirFlag = MotionDir::Forward;
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
    void ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object*) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& frame) override;

    engine::PlayableDirector* director = nullptr;
};

class FightLengthTweenClip : public engine::PlayableAsset {
public:
    double m_CustomClipStart = 0.0;
    double m_CustomClipEnd = 0.0;
    MotionDir dirFlag = MotionDir::Forward;
    FightLengthTweenBehaviour template_;

    uint32_t clipCaps() const override { return engine::kClipCapsBlending; }
    std::shared_ptr<engine::PlayableBehaviour> CreateBehaviour(engine::PlayableDirector& director, engine::Node*) override;
    /// Registers the track kind "FightLengthTweenTrack" (idempotent).
    static void RegisterTrack();
};

}  // namespace stalwyn
