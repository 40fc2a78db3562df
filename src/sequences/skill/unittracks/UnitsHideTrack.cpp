/*
 * Hides units by disabling the renderers on their skin nodes when a clip plays and enabling them
 * when it pauses. SkillEditorAgent::IsStoryEditor decides what is hidden: the clip's target node
 * in the story editor, otherwise the enemy units. For the story editor, CreateTrackMixer writes
 * the target into the clips, and this must happen before CreateBehaviour picks it up. The exported
 * script gets just the mode number from the two flags.
 */
#include "sequences/skill/unittracks/UnitsHideTrack.h"

#include "character/effects/CacheUnitState.h"
#include "platform/engine/Node.h"
#include "platform/render/Renderer.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/DTBaseTrackAsset.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

/// The camp of GetUnitsNode that holds the enemies.
constexpr int32_t kEnemyCamp = 0;

std::shared_ptr<engine::PlayableAsset> ReadUnitsHide(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"isHideEnemy", "isHideFriendly", "parentSceneNode", "parentSceneNodePath"});
    auto clip = std::make_shared<UnitsHideClip>();
    clip->isHideEnemy = skilljson::Bool(fields, "isHideEnemy", false, path);
    clip->isHideFriendly = skilljson::Bool(fields, "isHideFriendly", false, path);
    clip->parentSceneNode.exposedName = skilljson::Text(fields, "parentSceneNode", path);
    clip->parentSceneNode.defaultPath = skilljson::Text(fields, "parentSceneNodePath", path);
    return clip;
}

}  // namespace

// Works on the renderers and leaves the nodes' active flags alone, so the nodes and their other
// components keep running while hidden.
void UnitsHideBehaviour::SetVisible(engine::Node& unit, bool visible) {
    auto cache = unit.GetComponent<CacheUnitState>();
    if (!cache) return;
    for (const auto& skin : cache->skinSceneNodes) {
        if (!skin || !skin->IsAlive()) continue;
        if (auto renderer = skin->GetComponent<render::Renderer>()) renderer->setEnabled(visible);
    }
}

void UnitsHideBehaviour::Apply(bool visible) const {
    // The story editor ignores both hide flags; the target alone decides, and without a live
    // target nothing happens.
    if (SkillEditorAgent::IsStoryEditor) {
        if (auto target = targetUnit.lock(); target && target->IsAlive()) SetVisible(*target, visible);
        return;
    }
    // isHideFriendly has no effect here, so a clip that hides only friends leaves the preview
    // unchanged.
    if (!isHideEnemy) return;
    // Units are fetched anew for hiding and for showing, so each call acts on the units present at
    // that moment.
    for (const auto& unit : SkillEditorAgent::UnitsNode(kEnemyCamp))
        if (unit && unit->IsAlive()) SetVisible(*unit, visible);
}

std::shared_ptr<engine::PlayableBehaviour> UnitsHideClip::CreateBehaviour(engine::PlayableDirector& director,
                                                                          engine::Node*) {
    auto behaviour = std::make_shared<UnitsHideBehaviour>();
    behaviour->isHideEnemy = isHideEnemy;
    behaviour->isHideFriendly = isHideFriendly;
    // The default applies only while the reference has no name and the default still exists.
    // Otherwise the reference is resolved, and an object that is not a node leaves the target
    // empty.
    if (parentSceneNode.exposedName.empty() && !parentSceneNodeDefault.expired())
        behaviour->targetUnit = parentSceneNodeDefault;
    else
        behaviour->targetUnit = std::dynamic_pointer_cast<engine::Node>(parentSceneNode.Resolve(director));
    return behaviour;
}

// The number is not a bit mask: 0 hides enemies and 3 hides nobody, so 0 must not be read as
// "nothing hidden".
int UnitsHideClip::Mode() const {
    if (isHideEnemy) return isHideFriendly ? 2 : 0;
    return isHideFriendly ? 1 : 3;
}

std::string UnitsHideClip::ExportLua() const { return "mode = " + std::to_string(Mode()); }

// Runs for its effect on the clips and returns null on every path. The track is const, but the
// clip assets are reached through pointers and can still be written.
std::shared_ptr<engine::PlayableBehaviour> UnitsHideTrack::CreateTrackMixer(engine::PlayableDirector&,
                                                                            const engine::TrackAsset& track) {
    const engine::TrackAsset* group = track.parent();
    if (!SkillEditorAgent::IsStoryEditor || group == nullptr) return nullptr;
    auto parent = SkillEditorAgent::ParentNode({}, group->name());
    for (auto& timelineClip : track.clips) {
        auto* clip = dynamic_cast<UnitsHideClip*>(timelineClip.asset.get());
        if (clip == nullptr) continue;
        // The reference must be emptied, because CreateBehaviour prefers a named reference, such
        // as one read from the file, over the default set next.
        clip->parentSceneNode = engine::ExposedReference{};
        clip->parentSceneNodeDefault = parent;
    }
    return nullptr;
}

void UnitsHideTrack::RegisterTrack() {
    engine::TrackType type = DTBaseTrackAsset::Kind("UnitsHideTrack", &ReadUnitsHide);
    type.makeMixer = &CreateTrackMixer;
    engine::TrackTypes::Register(std::move(type));
}

}  // namespace stalwyn
