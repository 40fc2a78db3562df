#include "sequences/scene/SceneActionTrack.h"

#include <cstdint>

#include "platform/json/CheckedJson.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/CommonFuns.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

/// A clip's `asset` names its kind under "type": "SceneActionClip" { groupId } or
/// "SceneActionPressBlackClip" { groupId, black }.
std::shared_ptr<engine::PlayableAsset> ReadSceneAction(const nlohmann::json& fields, std::string_view path) {
    namespace j = skilljson;
    if (!fields.is_object()) json::Fail(path, "expected an object, got " + json::Describe(fields));
    const std::string kind = j::Text(fields, "type", path);
    if (kind == "SceneActionClip") {
        j::OnlyKeys(fields, path, {"type", "groupId"});
        auto clip = std::make_shared<SceneActionClip>();
        clip->groupId = j::Int(fields, "groupId", clip->groupId, path, INT32_MIN, INT32_MAX);
        return clip;
    }
    if (kind == "SceneActionPressBlackClip") {
        j::OnlyKeys(fields, path, {"type", "groupId", "black"});
        auto clip = std::make_shared<SceneActionPressBlackClip>();
        clip->groupId = j::Int(fields, "groupId", clip->groupId, path, INT32_MIN, INT32_MAX);
        clip->black = j::Number(fields, "black", clip->black, path);
        return clip;
    }
    json::Fail(json::Key(path, "type"), "expected \"SceneActionClip\" or \"SceneActionPressBlackClip\"");
}

}  // namespace

std::shared_ptr<engine::PlayableBehaviour> SceneActionClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    auto behaviour = std::make_shared<SceneActionClipBehaviour>();
    behaviour->groupId = groupId;
    behaviour->m_CustomClipStart = m_CustomClipStart;
    behaviour->m_CustomClipEnd = m_CustomClipEnd;
    return behaviour;
}

std::string SceneActionClip::ExportLua() const { return "groupId = " + std::to_string(groupId); }

std::vector<SceneActionBehaviour::GroupOption> SceneActionClip::GetGroupIdDropdown() {
    return {{1, "1-默认播放组"}, {5, "5-随技能压黑组"}};
}

std::shared_ptr<engine::PlayableBehaviour> SceneActionPressBlackClip::CreateBehaviour(engine::PlayableDirector&,
                                                                                      engine::Node*) {
    auto behaviour = std::make_shared<SceneActionPressBlackBehaviour>();
    behaviour->groupId = groupId;
    behaviour->black = black;
    behaviour->m_CustomClipStart = m_CustomClipStart;
    behaviour->m_CustomClipEnd = m_CustomClipEnd;
    behaviour->blackDuration = m_CustomClipEnd - m_CustomClipStart;
    return behaviour;
}

std::string SceneActionPressBlackClip::ExportLua() const {
    return "groupId = " + std::to_string(groupId) + ", black = " + CommonFuns::FormatNumber(black);
}

std::shared_ptr<engine::PlayableBehaviour> SceneActionTrack::CreateTrackMixer(engine::PlayableDirector&,
                                                                              const engine::TrackAsset& track) {
    // The clips show their kind and carry their range: the track's clips are written in place
    // before their playables are made.
    for (auto& timelineClip : const_cast<engine::TrackAsset&>(track).clips) {
        if (auto* clip = dynamic_cast<SceneActionClip*>(timelineClip.asset.get())) {
            timelineClip.displayName = "场景动作";
            clip->m_CustomClipStart = timelineClip.start;
            clip->m_CustomClipEnd = timelineClip.end();
        } else if (auto* black = dynamic_cast<SceneActionPressBlackClip*>(timelineClip.asset.get())) {
            timelineClip.displayName = "场景物体压黑";
            black->m_CustomClipStart = timelineClip.start;
            black->m_CustomClipEnd = timelineClip.end();
        }
    }
    return std::make_shared<SceneActionClipBehaviour>();
}

void SceneActionTrack::RegisterTrack() {
    engine::TrackType type;
    type.name = "SceneActionTrack";
    type.readClip = &ReadSceneAction;
    type.makeMixer = &CreateTrackMixer;
    engine::TrackTypes::Register(std::move(type));
}

}  // namespace stalwyn
