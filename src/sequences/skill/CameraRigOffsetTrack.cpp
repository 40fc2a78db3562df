#include "sequences/skill/CameraRigOffsetTrack.h"

#include "core/runtime/TransfomrFindTool.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

constexpr const char* kBattleCamera = "Cameras/vcam_battle";

std::shared_ptr<engine::Node> FindBattleCamera() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (scene == nullptr) return nullptr;
    const auto roots = scene->rootNodes();  // a copy: nothing below may change the list under us
    for (const auto& root : roots)
        if (auto hit = TransfomrFindTool::DeepFindChild(root.get(), kBattleCamera)) return hit;
    return nullptr;
}

std::shared_ptr<engine::PlayableAsset> ReadOffset(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"PosOffset", "RotOffset"});
    auto asset = std::make_shared<CameraRigOffsetPlayableAsset>();
    asset->template_.PosOffset = skilljson::Vec3(fields, "PosOffset", Vector3(0.0f), path);
    asset->template_.RotOffset = skilljson::Vec3(fields, "RotOffset", Vector3(0.0f), path);
    return asset;
}

std::shared_ptr<engine::PlayableBehaviour> MakeMixer(engine::PlayableDirector&, const engine::TrackAsset&) {
    return std::make_shared<CameraRigOffsetMixerBehavior>();
}

}  // namespace

void CameraRigOffsetBehaviour::ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object*) {
    auto component = offsetCompenont.lock();
    if (!engine::IsAlive(component)) return;
    if (m_IsFirstFrame) {
        m_Pos = component->m_PosOffset;
        m_Rot = component->m_RotOffset;
        m_IsFirstFrame = false;
    }
    component->m_PosOffset = PosOffset;
    component->m_RotOffset = RotOffset;
}

void CameraRigOffsetBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    auto component = offsetCompenont.lock();
    // Only offsets saved at a first frame go back: a clip that never ran saved none.
    if (!engine::IsAlive(component) || m_IsFirstFrame) return;
    component->m_PosOffset = m_Pos;
    component->m_RotOffset = m_Rot;
}

std::shared_ptr<engine::PlayableBehaviour> CameraRigOffsetPlayableAsset::CreateBehaviour(engine::PlayableDirector&,
                                                                                         engine::Node*) {
    auto behaviour = std::make_shared<CameraRigOffsetBehaviour>(template_);
    auto camera = FindBattleCamera();
    if (!camera) {
        engine::Console::LogError("查找不到相机");
        return behaviour;
    }
    auto component = camera->GetComponent<PyrrinCameraRigCameraOffset>();
    if (!component) component = camera->AddComponent<PyrrinCameraRigCameraOffset>();
    offsetCompenont = component;
    behaviour->offsetCompenont = component;
    return behaviour;
}

void CameraRigOffsetPlayableAsset::RegisterTrack() {
    engine::TrackType type;
    type.name = "CameraRigOffsetTrackAsset";
    type.bindingOn = &engine::TrackTypes::NodeBinding;
    type.readClip = &ReadOffset;
    type.makeMixer = &MakeMixer;
    engine::TrackTypes::Register(std::move(type));
}

}  // namespace stalwyn
