/*
 * Reads, builds and runs three kinds of skill track: the high-detail model switch, the z movement
 * and the fight-length span. The Read functions turn JSON fields into clips, and CreateBehaviour
 * copies a clip's values into the behaviour that plays. Z movement has an extra stage:
 * CreateTrackMixer walks the clips in order and writes a start and end position into them, then
 * the mixer picks or blends those positions by the director's time and moves the bound node. The
 * behaviours hold copies, so the positions must be in the clips before the behaviours are made.
 */
#include "sequences/skill/UnitMotionTracks.h"

#include <algorithm>
#include <typeinfo>

#include "platform/device/Console.h"
#include "platform/json/CheckedJson.h"
#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/SkillJson.h"
#include "sequences/skill/SkillEditorAgent.h"

namespace stalwyn {

namespace {

// The clip has no authored fields, so the empty key list makes any key an error.
std::shared_ptr<engine::PlayableAsset> ReadHDModel(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {});
    return std::make_shared<ApplyHDModelClip>();
}

std::shared_ptr<engine::PlayableAsset> ReadZMovement(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"moveOffset", "targetType"});
    auto clip = std::make_shared<CharacterZMovementClip>();
    clip->moveOffset = skilljson::Number(fields, "moveOffset", 0.0f, path);
    const std::string type = skilljson::Text(fields, "targetType", path);
    static constexpr std::pair<const char*, MoveTargetType> kTypes[] = {
        {"Forward", MoveTargetType::Forward},
        {"Reposition", MoveTargetType::Reposition},
        {"SceneCenter", MoveTargetType::SceneCenter},
        {"ArtifactBack", MoveTargetType::ArtifactBack}};
    // An absent or empty targetType counts as known and leaves the clip at its default, Forward.
    // Other texts must match a name exactly, including case.
    bool known = type.empty();
    for (const auto& [name, value] : kTypes)
        if (type == name) {
            clip->targetType = value;
            known = true;
        }
    if (!known) json::Fail(json::Key(path, "targetType"), "expected Forward, Reposition, SceneCenter or ArtifactBack");
    return clip;
}

// An absent or empty dirFlag means Forward, the clip's default, so only Backward needs an
// assignment.
std::shared_ptr<engine::PlayableAsset> ReadFightLength(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"dirFlag"});
    auto clip = std::make_shared<FightLengthTweenClip>();
    const std::string dir = skilljson::Text(fields, "dirFlag", path);
    if (dir == "Backward")
        clip->dirFlag = MotionDir::Backward;
    else if (!dir.empty() && dir != "Forward")
        json::Fail(json::Key(path, "dirFlag"), "expected Forward or Backward");
    return clip;
}

}  // namespace

// --- high-detail model --------------------------------------------------------------------------

void ApplyHDModelBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) { SkillEditorAgent::HDModel(true); }

// Undoes the switch made in OnBehaviourPlay. The request is a static call that doesn't say which
// clip made it.
void ApplyHDModelBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    SkillEditorAgent::HDModel(false);
}

void ApplyHDModelClip::RegisterTrack() {
    engine::TrackTypes::Register(DTBaseTrackAsset::Kind("ApplyHDModelTrack", &ReadHDModel));
}

// --- z movement ---------------------------------------------------------------------------------

std::shared_ptr<engine::PlayableBehaviour> CharacterZMovementClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    // Takes a snapshot: positions written into the clip after this call don't reach the behaviour.
    auto behaviour = std::make_shared<CharacterZMovementBehaviour>(template_);
    behaviour->m_CustomClipStart = m_CustomClipStart;
    behaviour->m_CustomClipEnd = m_CustomClipEnd;
    behaviour->moveOffset = moveOffset;
    behaviour->targetType = targetType;
    behaviour->startPos = startPos;
    behaviour->endPos = endPos;
    return behaviour;
}

// Chains the clips: station is where the next one starts, and z is the enemy's z less the offsets
// used so far. With the enemy at (0, 0, 5), a Forward clip of offset 1 ends at (0, 0, 4), and an
// ArtifactBack clip of offset 2 then runs from there to (0, 0, 2). Both values start afresh from
// the agent's positions, so a repeated call with the same positions writes the same result.
std::shared_ptr<engine::PlayableBehaviour> CharacterZMovementTrack::CreateTrackMixer(engine::PlayableDirector& director,
                                                                                     const engine::TrackAsset& track) {
    const Vector3 own = SkillEditorAgent::OwnPos();
    const Vector3 enemy = SkillEditorAgent::EnemyPos();
    Vector3 station = own;
    float z = enemy.z;
    // The clips show the stations they were given: the track's clips are rewritten in place.
    auto& clips = const_cast<engine::TrackAsset&>(track).clips;
    for (auto& timelineClip : clips) {
        auto* clip = dynamic_cast<CharacterZMovementClip*>(timelineClip.asset.get());
        // Clips of another type are passed over and don't affect the chain.
        if (clip == nullptr) continue;
        clip->m_CustomClipStart = timelineClip.start;
        clip->m_CustomClipEnd = timelineClip.end();
        switch (clip->targetType) {
            // Runs to the origin and changes neither station nor z, so a following clip starts
            // from the same station as this one.
            case MoveTargetType::Reposition:
                clip->startPos = station;
                clip->endPos = Vector3(0.0f);
                timelineClip.displayName = "倒回";
                break;
            // The end is fixed, yet the offset is still taken from z, so it shifts later Forward
            // and ArtifactBack clips.
            case MoveTargetType::SceneCenter:
                clip->startPos = station;
                clip->endPos = Vector3(0.0f, 0.0f, 2.0f);
                timelineClip.displayName = "中心";
                z -= clip->moveOffset;
                station = clip->endPos;
                break;
            // Covers Forward and ArtifactBack, which differ only in the displayed name. z is
            // lowered first, so the clip's own offset counts in its end.
            default:
                z -= clip->moveOffset;
                clip->startPos = station;
                clip->endPos = Vector3(enemy.x, enemy.y, z);
                timelineClip.displayName = clip->targetType == MoveTargetType::ArtifactBack ? "神器" : "前进";
                station = clip->endPos;
                break;
        }
    }
    // The mixer keeps plain pointers to the director and the track, so both must outlive it.
    return std::make_shared<CharacterZMovementMixerBehaviour>(director, track);
}

void CharacterZMovementTrack::RegisterTrack() {
    engine::TrackType type = DTBaseTrackAsset::Kind("CharacterZMovementTrack", &ReadZMovement);
    type.makeMixer = &CreateTrackMixer;
    engine::TrackTypes::Register(std::move(type));
}

void CharacterZMovementMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&,
                                                    engine::Object* playerData) {
    // Must come before the typeid test, which throws std::bad_typeid for a dereferenced null
    // pointer.
    if (playerData == nullptr) return;
    // Bound casters are plain nodes: compare the type before the full cast.
    auto* node = typeid(*playerData) == typeid(engine::Node) ? static_cast<engine::Node*>(playerData)
                                                               : dynamic_cast<engine::Node*>(playerData);
    engine::PlayableGraph* graph = playable.graph;
    if (node == nullptr || graph == nullptr) return;
    // The address alone isn't enough: a new node may be allocated where a destroyed one was, and
    // the expired weak pointer shows that case.
    if (node != bound_ || trackBinding.expired()) {
        trackBinding = std::static_pointer_cast<engine::Node>(node->shared_from_this());
        bound_ = node;
    }
    const double t = director_->time();
    Vector3 p(0.0f);
    const int inputs = graph->GetInputCount(playable);
    // Looks the behaviours up once and again only when the input count changes. A clip of another
    // type is stored as null, which keeps the index in inputs_ equal to the graph's input index.
    if (!resolved_ || inputs_.size() != static_cast<size_t>(std::max(inputs, 0))) {
        inputs_.clear();
        for (int i = 0; i < inputs; ++i)
            inputs_.push_back(std::dynamic_pointer_cast<CharacterZMovementBehaviour>(
                director_->GetClipBehaviour(track_, static_cast<size_t>(i))));
        resolved_ = true;
    }
    // Stops at the first clip that hasn't ended, so inputs are expected in time order. With clips
    // at 1 to 2 and 3 to 5, time 2.5 passes the first and takes the second's startPos: the node
    // waits in a gap where the next clip begins. At time 4 with clip time 1 of length 2, k is 0.5,
    // so a move from z 4 to z 2 gives z 3.
    for (int i = 0; i < inputs; ++i) {
        CharacterZMovementBehaviour* input = inputs_[static_cast<size_t>(i)].get();
        if (!input) continue;
        if (t <= input->m_CustomClipStart) {
            p = input->startPos;
            break;
        }
        if (t < input->m_CustomClipEnd) {
            const engine::Playable clip = graph->GetInput(playable, i);
            const double length = graph->GetDuration(clip);
            // A clip without length has arrived at once.
            const float k = length > 0.0 ? std::clamp(static_cast<float>(graph->GetTime(clip) / length), 0.0f, 1.0f)
                                         : 1.0f;
            p = input->startPos + (input->endPos - input->startPos) * k;
            break;
        }
        // Holds the end of a finished clip; after the last clip this is what remains.
        p = input->endPos;
    }
    // Runs even when no input was usable, in which case the node is put at the origin.
    node->setPosition(p);
}

// --- fight length -------------------------------------------------------------------------------

std::shared_ptr<engine::PlayableBehaviour> FightLengthTweenClip::CreateBehaviour(engine::PlayableDirector& director,
                                                                                 engine::Node*) {
    auto behaviour = std::make_shared<FightLengthTweenBehaviour>(template_);
    behaviour->dirFlag = dirFlag;
    behaviour->m_CustomClipStart = m_CustomClipStart;
    behaviour->m_CustomClipEnd = m_CustomClipEnd;
    // A plain pointer without ownership: the director must outlive the behaviour, which asks it
    // for the root playable on pause.
    behaviour->director = &director;
    return behaviour;
}

void FightLengthTweenBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&, engine::Object*) {
    // The span is data for the game's configuration: nothing in the scene changes.
    if (playable.graph == nullptr) return;
    (void)playable.graph->GetTime(playable);
    (void)playable.graph->GetDuration(playable);
}

// Tells a finished clip from a mere pause. The frame's delta is added because the clip time may
// still be just short of the end: with duration 2, time 1.98 and delta 0.03, 2 <= 2.01 counts as
// ended. A finished root playable counts too, whatever the clip's own time.
void FightLengthTweenBehaviour::OnBehaviourPause(engine::Playable playable, const engine::FrameData& frame) {
    engine::PlayableGraph* graph = playable.graph;
    if (graph == nullptr) return;
    const bool clipEnded = frame.effectivePlayState == engine::PlayState::Paused &&
                           graph->GetDuration(playable) <= graph->GetTime(playable) + frame.deltaTime;
    // Without a director the null playable stands in, and IsValid() is tested before IsDone() so
    // the graph isn't asked about an invalid root.
    const engine::Playable root = director ? director->GetRootPlayable(0) : engine::Playable::Null();
    const bool rootDone = director != nullptr && root.IsValid() && graph->IsDone(root);
    if (clipEnded || rootDone) engine::Console::LogError("OnBehaviourPause");
}

// Sets no makeMixer, unlike the z movement track, since these clips don't depend on one another.
void FightLengthTweenClip::RegisterTrack() {
    engine::TrackTypes::Register(DTBaseTrackAsset::Kind("FightLengthTweenTrack", &ReadFightLength));
}

}  // namespace stalwyn
