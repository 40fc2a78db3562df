/*
 * Turns the preview squad by interpolating each rotate clip's Euler pair. CreateTrackMixer first
 * divides the track's time among the rotate clips and writes the ranges into them; CreateBehaviour
 * then copies those ranges, so it has to run afterwards. On each frame the mixer picks the clip
 * whose range holds the director's time, and OnGraphStop undoes the turn on the squad that
 * ProcessFrame last remembered.
 */
#include "sequences/skill/unittracks/RotateTrack.h"

#include <algorithm>

#include "platform/anim/PlayableGraph.h"
#include "platform/engine/Node.h"
#include "platform/text/Format.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/DTBaseTrackAsset.h"
#include "sequences/skill/LuaFragment.h"
#include "sequences/skill/SkillJson.h"
#include "sequences/skill/units/UnitSquad.h"

namespace stalwyn {

namespace {

/// Squared distance under which two Euler rotations count as equal.
constexpr float kSameRotation = 9.9999994e-11f;

std::shared_ptr<engine::PlayableAsset> ReadRotate(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"startRot", "endRot"});
    auto clip = std::make_shared<RotateClip>();
    clip->startRot = skilljson::Vec3(fields, "startRot", Vector3(0.0f), path);
    clip->endRot = skilljson::Vec3(fields, "endRot", Vector3(0.0f), path);
    return clip;
}

/// The engine's text form of a vector: "(x.xx, y.yy, z.zz)".
std::string VectorText(Vector3 v) { return text::Format("({0:F2}, {1:F2}, {2:F2})", v.x, v.y, v.z); }

}  // namespace

std::shared_ptr<engine::PlayableBehaviour> RotateClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    auto behaviour = std::make_shared<RotateBehaviour>();
    // Assigns through the RotateData base, which copies the rotations together with the range and
    // index. A behaviour copied before the range is written has 0 to 0, an empty range that
    // ProcessFrame skips.
    static_cast<RotateData&>(*behaviour) = *this;
    return behaviour;
}

std::string RotateClip::ExportLua() const {
    LuaFragment f;
    f.Vec3Array("startRot", startRot).Vec3Array("endRot", endRot);
    return f.Take();
}

std::shared_ptr<engine::PlayableBehaviour> RotateTrack::CreateTrackMixer(engine::PlayableDirector& director,
                                                                         const engine::TrackAsset& track) {
    // The clips show the ranges they were given: the track's clips are rewritten in place.
    auto& clips = const_cast<engine::TrackAsset&>(track).clips;
    // Ranges rely on the clips being in start order. With another kind of clip at 0 and rotate
    // clips at 1 and 3, the first rotate clip gets 0 to 3 and the second 3 to 999.
    double start = clips.empty() ? 0.0 : clips.front().start;
    RotateClip* earlier = nullptr;
    for (size_t i = 0; i < clips.size(); ++i) {
        auto* clip = dynamic_cast<RotateClip*>(clips[i].asset.get());
        if (clip == nullptr) continue;
        if (earlier != nullptr) {
            start = clips[i].start;
            earlier->m_CustomClipEnd = start;
        }
        clip->m_CustomClipStart = start;
        clip->m_CustomClipEnd = RotateClip::kOpenEnd;
        // Counts clips of other kinds too, so it can have gaps between rotate clips.
        clip->m_Index = static_cast<int32_t>(i);
        clips[i].displayName = "旋转到" + VectorText(clip->endRot);
        earlier = clip;
    }
    return std::make_shared<RotateMixerBehaviour>(director, track);
}

void RotateTrack::RegisterTrack() {
    engine::TrackType type = DTBaseTrackAsset::Kind("RotateTrack", &ReadRotate, "RoleUnitControl", &unit_squad::Binding);
    // The mixer factory must be set before the type is moved into the registry.
    type.makeMixer = &CreateTrackMixer;
    engine::TrackTypes::Register(std::move(type));
}

Quaternion RotateMixerBehaviour::RotationAt(const RotateData& clip, float u) {
    const Quaternion from = math::Euler(clip.startRot);
    const Vector3 d = clip.endRot - clip.startRot;
    // Practically equal angles skip the interpolation and hold the start rotation.
    if (glm::dot(d, d) < kSameRotation) return from;
    // slerp takes the shorter arc, so going from 0 to 270 degrees about one axis turns 90 degrees
    // the other way. The clamp is what holds the end rotation once the clip's length has passed.
    return glm::slerp(from, math::Euler(clip.endRot), std::clamp(u, 0.0f, 1.0f));
}

void RotateMixerBehaviour::ProcessFrame(engine::Playable playable, const engine::FrameData&,
                                        engine::Object* playerData) {
    auto squad = unit_squad::Live(playerData);
    engine::PlayableGraph* graph = playable.graph;
    if (!squad || graph == nullptr) return;
    // OnGraphStop receives no player data, so the squad is kept here, weakly, for the reset.
    _binding = squad;
    const double t = director_->time();
    const int inputs = graph->GetInputCount(playable);
    for (int i = 0; i < inputs; ++i) {
        auto input =
            std::dynamic_pointer_cast<RotateBehaviour>(director_->GetClipBehaviour(track_, static_cast<size_t>(i)));
        // Ranges are half-open: at exactly the next clip's start, the later clip acts. Inputs that
        // are not rotate clips fail the cast and are skipped.
        if (!input || t < input->m_CustomClipStart || t >= input->m_CustomClipEnd) continue;
        // Progress uses the clip's own length, not its range: with start 2 and length 0.5, time
        // 2.25 gives 0.5, and time 4 gives 4, clamped to 1.
        const double length = graph->GetDuration(graph->GetInput(playable, i));
        // A clip without length has turned at once.
        const float u = length > 0.0 ? static_cast<float>((t - input->m_CustomClipStart) / length) : 1.0f;
        const Quaternion rotation = RotationAt(*input, u);
        squad->ExecuteUnitAct([rotation](RoleUnitVO& unit) {
            if (unit.UpBattle()) unit.SetRot(rotation);
        });
        // One clip at most drives the squad per frame.
        return;
    }
}

void RotateMixerBehaviour::OnGraphStop(engine::Playable) {
    auto squad = _binding.lock();
    if (!squad || !squad->IsAlive()) return;
    // There is no UpBattle test here, so units that were turned earlier and are no longer raised
    // are reset as well.
    squad->ExecuteUnitAct([](RoleUnitVO& unit) { unit.SetRot(math::Identity()); });
}

}  // namespace stalwyn
