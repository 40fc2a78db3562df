/*
 * Moves squads of units in the skill preview through two kinds of timeline track. For both, the
 * mixer side first writes timeline windows into the clip assets, the clips' behaviours then copy
 * them, and each frame the mixer compares the director's time with those copies, so this order of
 * creation must hold. Displacement clips form a chain of offsets and drive the move position of
 * the bound squad. Hook clips place the enemy squad, obtained from SkillEditorAgent, relative to a
 * caster bone and drive its hook position. Both mixers zero the position they drive when the graph
 * stops.
 */
#include "sequences/skill/EnemyMotionTracks.h"

#include <cmath>

#include "platform/anim/PlayableGraph.h"
#include "platform/engine/Node.h"
#include "platform/json/CheckedJson.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/LuaFragment.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/SkillJson.h"
#include "sequences/skill/units/UnitSquad.h"

namespace stalwyn {

namespace {

/// The enemy's attach point group of the preview.
constexpr const char* kEnemyGroup = "敌人挂点组";

// An expired pointer and a node that is still held but no longer alive both give null, so callers
// need a single test.
std::shared_ptr<engine::Node> Live(const std::weak_ptr<engine::Node>& node) {
    auto locked = node.lock();
    return locked && locked->IsAlive() ? locked : nullptr;
}

std::shared_ptr<engine::PlayableAsset> ReadDisplacement(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"hSpeed", "hAcceleration", "vSpeed", "vAcceleration", "preheatTime"});
    auto clip = std::make_shared<DisplacementImpactClip>();
    DisplacementImpact& d = clip->displacement;
    d.hSpeed = skilljson::Number(fields, "hSpeed", 0.0f, path);
    d.hAcceleration = skilljson::Number(fields, "hAcceleration", 0.0f, path);
    d.vSpeed = skilljson::Number(fields, "vSpeed", 0.0f, path);
    d.vAcceleration = skilljson::Number(fields, "vAcceleration", 0.0f, path);
    d.preheatTime = skilljson::Number(fields, "preheatTime", 0.0f, path, 0.0);
    return clip;
}

// Reads the bone paths as text only. The bone nodes are looked up by the two path-change methods,
// and the mixer passes over a clip whose own bone is not live.
std::shared_ptr<engine::PlayableAsset> ReadHookBone(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path,
                        {"ownBonePath", "enemyBonePath", "offset", "isBeforeX", "isBeforeY", "isBeforeZ",
                         "isLockFirstFrame", "isEndReset", "spacingScaleVec2"});
    auto clip = std::make_shared<HookBoneMotionClip>();
    clip->ownBonePath = skilljson::Text(fields, "ownBonePath", path);
    clip->enemyBonePath = skilljson::Text(fields, "enemyBonePath", path);
    clip->offset = skilljson::Vec3(fields, "offset", clip->offset, path);
    clip->isBeforeX = skilljson::Bool(fields, "isBeforeX", clip->isBeforeX, path);
    clip->isBeforeY = skilljson::Bool(fields, "isBeforeY", clip->isBeforeY, path);
    clip->isBeforeZ = skilljson::Bool(fields, "isBeforeZ", clip->isBeforeZ, path);
    clip->isLockFirstFrame = skilljson::Bool(fields, "isLockFirstFrame", false, path);
    clip->isEndReset = skilljson::Bool(fields, "isEndReset", false, path);
    clip->spacingScaleVec2 = skilljson::Vec2(fields, "spacingScaleVec2", clip->spacingScaleVec2, path);
    return clip;
}

}  // namespace

// --- displacement -------------------------------------------------------------------------------

std::shared_ptr<engine::PlayableBehaviour> DisplacementImpactClip::CreateBehaviour(engine::PlayableDirector&,
                                                                                   engine::Node*) {
    auto behaviour = std::make_shared<DisplacementImpactBehaviour>(template_);
    // This is a copy, so window, chain and parent position must already be on the clip; later
    // changes to the clip do not reach this behaviour.
    behaviour->displacement = displacement;
    return behaviour;
}

std::shared_ptr<engine::PlayableBehaviour> DisplacementImpactTrack::CreateTrackMixer(engine::PlayableDirector& director,
                                                                                     const engine::TrackAsset& track) {
    // The clips show the chain they were given: the track's clips are rewritten in place.
    auto& editable = const_cast<engine::TrackAsset&>(track);
    // Counts displacement clips only: in a track of displacement, other, displacement the indexes
    // are 0 and 1.
    int32_t index = 0;
    for (auto& timelineClip : editable.clips) {
        auto* clip = dynamic_cast<DisplacementImpactClip*>(timelineClip.asset.get());
        if (clip == nullptr) continue;
        clip->displacement.m_CustomClipStart = timelineClip.start;
        clip->displacement.m_CustomClipEnd = timelineClip.end();
        clip->displacement.m_Index = index++;
    }
    // Without a live squad and target the clips keep the parent position they already had.
    if (auto squad = unit_squad::Live(director.GetGenericBinding(&track).get()))
        if (auto target = squad->GetDefTarget(); target && target->IsAlive()) {
            // A target without a parent serves as its own origin.
            const engine::Node* origin = target->parent() ? target->parent() : target.get();
            const Vector3 parentWorldPos = origin->position();
            for (auto& timelineClip : editable.clips)
                if (auto* clip = dynamic_cast<DisplacementImpactClip*>(timelineClip.asset.get()))
                    clip->displacement.parentWorldPos = parentWorldPos;
        }
    CalDisplacement(editable);
    return std::make_shared<DisplacementImpactMixerBehaviour>(director, track);
}

// Links the clips in track order, so each starts at the offset where the one before it ended. If
// the first ends at (2, 0), the second starts at (2, 0), even with a clip of another type between
// them.
void DisplacementImpactTrack::CalDisplacement(engine::TrackAsset& track) {
    const DisplacementImpact* previous = nullptr;
    for (auto& timelineClip : track.clips) {
        auto* clip = dynamic_cast<DisplacementImpactClip*>(timelineClip.asset.get());
        if (clip == nullptr) continue;
        DisplacementImpact& d = clip->displacement;
        // Set before CalOffsetByTime is called on the same object, so the end is worked out with
        // the new start in place.
        d.startPos = previous ? previous->endPos : Vector2(0.0f);
        d.endPos = d.CalOffsetByTime(static_cast<float>(timelineClip.duration));
        previous = &d;
    }
}

void DisplacementImpactTrack::RegisterTrack() {
    engine::TrackType type =
        DTBaseTrackAsset::Kind("DisplacementImpactTrack", &ReadDisplacement, "RoleUnitControl", &unit_squad::Binding);
    // Kind leaves the mixer factory unset; without this line the track would run the default mixer
    // and its clips would be neither chained nor applied.
    type.makeMixer = &CreateTrackMixer;
    engine::TrackTypes::Register(std::move(type));
}

// Picks one offset by walking the clips in order: the start offset up to a clip's start, the
// computed one inside it, the end offset after it. With clips at 0-1 and 2-3, time 1.5 first takes
// the end of clip one, then the equal start of clip two and stops. Past the last clip its end
// offset stays. The walk relies on clips being ordered by start.
void DisplacementImpactMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&,
                                                    engine::Object* playerData) {
    engine::PlayableGraph* graph = playable.graph;
    auto squad = unit_squad::Live(playerData);
    if (!squad || graph == nullptr) return;
    // Remembered so that OnGraphStop can still reach the squad when the track no longer yields a
    // live binding.
    binding = squad;
    const double t = director_->time();
    Vector2 o(0.0f);
    const int inputs = graph->GetInputCount(playable);
    for (int i = 0; i < inputs; ++i) {
        // Input i and clip i must correspond, since the behaviour is fetched by clip position and
        // the time below by input position.
        auto input = std::dynamic_pointer_cast<DisplacementImpactBehaviour>(
            director_->GetClipBehaviour(track_, static_cast<size_t>(i)));
        if (!input) continue;
        const DisplacementImpact& d = input->displacement;
        if (t <= d.m_CustomClipStart) {
            o = d.startPos;
            break;
        }
        if (t < d.m_CustomClipEnd) {
            // The windows are in timeline seconds, but the offset is computed from the clip's
            // local time.
            o = d.CalOffsetByTime(static_cast<float>(graph->GetTime(graph->GetInput(playable, i))));
            break;
        }
        o = d.endPos;
    }
    const float mirror = SkillEditorAgent::MirrorPreview() ? -1.0f : 1.0f;
    squad->ExecuteUnitAct([&](RoleUnitVO& unit) {
        // The offset's x runs along the unit's z axis and its y along the height; mirroring flips
        // only the former. Offset (2, 1) mirrored gives (0, 1, -2) before the unit's rotation.
        if (unit.UpBattle()) unit.SetMovePos(unit.Rot() * Vector3(0.0f, o.y, o.x * mirror));
    });
}

void DisplacementImpactMixerBehaviour::OnGraphStop(engine::Playable) {
    auto squad = unit_squad::Live(director_->GetGenericBinding(track_).get());
    if (!squad) squad = unit_squad::Live(binding.lock().get());
    if (!squad) return;
    // Unlike ProcessFrame, this does not test UpBattle, so units that have left that state since
    // they were moved are reset too.
    squad->ExecuteUnitAct([](RoleUnitVO& unit) { unit.SetMovePos(Vector3(0.0f)); });
}

// --- hook bone ----------------------------------------------------------------------------------

std::shared_ptr<engine::PlayableBehaviour> HookBoneMotionClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    auto behaviour = std::make_shared<HookBoneMotionBehaviour>();
    behaviour->ownBoneObj = ownBoneObj;
    behaviour->enemyBoneObj = enemyBoneObj;
    behaviour->offset = offset;
    behaviour->isLockFirstFrame = isLockFirstFrame;
    behaviour->isEndReset = isEndReset;
    behaviour->spacingScaleVec2 = spacingScaleVec2;
    // The windows come from the mixer's OnPlayableCreate; copied any earlier they would be stale.
    behaviour->m_ClipEnd = m_ClipEnd;
    behaviour->m_CustomClipStart = m_CustomClipStart;
    behaviour->m_CustomClipEnd = m_CustomClipEnd;
    behaviour->m_Index = m_Index;
    return behaviour;
}

std::vector<std::string> HookBoneMotionClip::bonePaths() const { return SkillEditorAgent::PathNodes(); }

// An empty path leaves the bone found earlier in place.
void HookBoneMotionClip::OnOwnPathChange() {
    if (!ownBonePath.empty()) ownBoneObj = SkillEditorAgent::ParentNode(ownBonePath, "");
}

void HookBoneMotionClip::OnEnemyPathChange() {
    if (!enemyBonePath.empty()) enemyBoneObj = SkillEditorAgent::ParentNode(enemyBonePath, kEnemyGroup);
}

// The paths and the isBefore flags are written only when set, so a missing key stands for an empty
// path or false; the other fields are written every time.
std::string HookBoneMotionClip::ExportLua() const {
    LuaFragment f;
    f.Vec3Array("offset", offset);
    if (!ownBonePath.empty()) f.Text("ownPath", ownBonePath);
    if (!enemyBonePath.empty()) f.Text("enemyPath", enemyBonePath);
    f.Bool("isLockFirstFrame", isLockFirstFrame).Bool("isEndReset", isEndReset).Vec2Array("spacingScale", spacingScaleVec2);
    if (isBeforeX) f.Bool("isBeforeX", true);
    if (isBeforeY) f.Bool("isBeforeY", true);
    if (isBeforeZ) f.Bool("isBeforeZ", true);
    return f.Take();
}

std::shared_ptr<engine::PlayableBehaviour> HookBoneMotionTrack::CreateTrackMixer(engine::PlayableDirector& director,
                                                                                 const engine::TrackAsset& track) {
    return std::make_shared<HookBoneMotionMixerBehaviour>(director, track);
}

void HookBoneMotionTrack::RegisterTrack() {
    // No target type or binding function is given, so the node itself is bound; the mixer does not
    // use that binding to find its squad.
    engine::TrackType type = DTBaseTrackAsset::Kind("HookBoneMotionTrack", &ReadHookBone);
    type.makeMixer = &CreateTrackMixer;
    engine::TrackTypes::Register(std::move(type));
}

// Gives each hook clip a window that runs on to the start of the next hook clip, or to the mixer's
// duration for the last, so the time after a clip still belongs to it. Clips at 1-2 and 4-5 in a
// 10 second playable get the windows 1-4 and 4-10, with m_ClipEnd 2 and 5.
void HookBoneMotionMixerBehaviour::OnPlayableCreate(engine::Playable playable) {
    // The director creates the mixer's playable before the clips' behaviours, so the windows are
    // in place when the clips copy them.
    const double d = playable.graph ? playable.graph->GetDuration(playable) : 0.0;
    auto& clips = const_cast<engine::TrackAsset*>(track_)->clips;
    double s = clips.empty() ? 0.0 : clips.front().start;
    HookBoneMotionClip* previous = nullptr;
    int32_t index = 0;
    for (auto& timelineClip : clips) {
        // Taken before the type test, so clips of other types use up an index as well.
        const int32_t count = index++;
        auto* clip = dynamic_cast<HookBoneMotionClip*>(timelineClip.asset.get());
        if (clip == nullptr) continue;
        if (previous) {
            s = timelineClip.start;
            previous->m_CustomClipEnd = s;
        }
        clip->m_CustomClipStart = s;
        clip->m_CustomClipEnd = d;
        clip->m_Index = count;
        clip->m_ClipEnd = timelineClip.end();
        previous = clip;
    }
}

void HookBoneMotionMixerBehaviour::ReleaseAll(const RoleUnitControl& squad) {
    squad.ExecuteUnitAct([](RoleUnitVO& unit) {
        unit.IsHookPos = false;
        unit.SetHookPos(Vector3(0.0f));
    });
}

Vector3 HookBoneMotionMixerBehaviour::ComputeHookPos(const HookBoneMotionBehaviour& b, const RoleUnitControl& squad,
                                                     const RoleUnitVO& target, const engine::Node* parent) {
    // Stays zero without a live enemy bone, in which case the root itself is placed. With the root
    // at height 0 and the bone at height 1 it is -1 in height, so an own bone at height 3 puts the
    // root at 2 and the bone at 3.
    Vector3 r(0.0f);
    // The enemy's attach bone, not its root, lands on the caster's bone.
    if (auto enemyBone = Live(b.enemyBoneObj); enemyBone && enemyBone->name() != "Root")
        if (auto root = SkillEditorAgent::ParentNode("Root", kEnemyGroup); root && root->IsAlive())
            r = root->position() - enemyBone->position();
    const auto ownBone = Live(b.ownBoneObj);
    const Vector3 w = r + (ownBone ? ownBone->position() : Vector3(0.0f)) + b.offset;
    // The units' positions are relative to the target's parent; without a parent, world
    // coordinates serve directly.
    const Vector3 l = parent ? parent->InverseTransformPoint(w) : w;
    const Vector3 base = target.InitPos;
    squad.ExecuteUnitAct([&](RoleUnitVO& unit) {
        Vector3 p = unit.InitPos;
        // The formation around the target keeps its shape, its spacing scaled along the axis in
        // which the unit stands farther from the target.
        if (std::abs(p.x - base.x) > std::abs(p.z - base.z))
            p.x *= 1.0f - b.spacingScaleVec2.x;
        else
            p.z *= 1.0f - b.spacingScaleVec2.y;
        unit.IsHookPos = true;
        // With l (10, 0, 0), the target at the origin, a unit at (4, 0, 1) and scale (0.25, 0.5),
        // x is the farther axis and becomes 3, so (7, 0, -1) is stored. Equal distances scale z.
        unit.SetHookPos(l - p);
    });
    return target.HookPos();
}

// Finds the hook clip whose window holds the current time. Inside the clip the placement is
// recomputed each frame; after its end it is either released or fixed once; with no matching
// window the squad is released.
void HookBoneMotionMixerBehaviour::PrepareFrame(engine::Playable playable, const engine::FrameData&) {
    auto squad = SkillEditorAgent::EnemyControl();
    _enemyControl = squad;
    if (!squad || !squad->IsAlive() || playable.graph == nullptr) return;
    auto target = squad->GetUnit(squad->DefTargetIndex());
    if (!target || !target->Go || !target->Go->IsAlive()) return;
    const engine::Node* parent = target->Go->parent();
    const double t = director_->time();
    const int inputs = playable.graph->GetInputCount(playable);
    for (int i = 0; i < inputs; ++i) {
        auto b = std::dynamic_pointer_cast<HookBoneMotionBehaviour>(
            director_->GetClipBehaviour(track_, static_cast<size_t>(i)));
        // The window excludes its end, so at a boundary only the later clip matches.
        if (!b || !Live(b->ownBoneObj) || t < b->m_CustomClipStart || t >= b->m_CustomClipEnd) continue;
        if (t <= b->m_ClipEnd) {
            // A nonzero result also marks that the placement has yet to be fixed once the clip
            // ends.
            _moveHook = ComputeHookPos(*b, *squad, *target, parent);
            return;
        }
        // Leaves the loop for the release below.
        if (b->isEndReset) break;
        // Held past the clip's end: the units keep the hooked placement, once.
        if (glm::dot(_moveHook, _moveHook) < 1e-10f) return;
        ComputeHookPos(*b, *squad, *target, parent);
        squad->ExecuteUnitAct([](RoleUnitVO& unit) {
            unit.IsHookPos = false;
            // Takes the move position out of the hook position, so that the two add up to the
            // hooked placement: hook (5, 0, 0) with move (0, 0, 2) becomes (5, 0, -2). Repeating
            // this each frame without recomputing would subtract it again.
            if (unit.UpBattle()) unit.SetHookPos(unit.HookPos() - unit.MovePos());
        });
        // Clearing the mark makes the following frames return early, until a frame inside a clip
        // sets it again.
        _moveHook = Vector3(0.0f);
        return;
    }
    ReleaseAll(*squad);
}

void HookBoneMotionMixerBehaviour::OnGraphStop(engine::Playable) {
    // The provider may be unset, so it is tested before it is called.
    if (!SkillEditorAgent::GetEnemyControl) return;
    auto squad = SkillEditorAgent::GetEnemyControl();
    _enemyControl = squad;
    if (squad && squad->IsAlive()) ReleaseAll(*squad);
}

}  // namespace stalwyn
