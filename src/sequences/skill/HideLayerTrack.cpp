#include "sequences/skill/HideLayerTrack.h"

#include <cstdint>

#include "platform/engine/Node.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn {

namespace {

std::shared_ptr<engine::PlayableAsset> ReadHideLayer(const nlohmann::json& fields, std::string_view path) {
    skilljson::OnlyKeys(fields, path, {"layersToHide"});
    auto clip = std::make_shared<HideLayerClip>();
    clip->layersToHide = skilljson::Int(fields, "layersToHide", 0, path, INT32_MIN, INT32_MAX);
    return clip;
}

}  // namespace

void HideLayerBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    auto camera = engine::Camera::main();
    if (!engine::IsAlive(camera) || hasChanged) return;
    originalCullingMask = camera->cullingMask;
    camera->cullingMask &= ~layersToHide;
    hasChanged = true;
}

void HideLayerBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    auto camera = engine::Camera::main();
    if (!engine::IsAlive(camera) || !hasChanged) return;
    camera->cullingMask = originalCullingMask;
    hasChanged = false;
}

std::shared_ptr<engine::PlayableBehaviour> HideLayerClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    auto behaviour = std::make_shared<HideLayerBehaviour>();
    behaviour->layersToHide = layersToHide;
    return behaviour;
}

std::string HideLayerClip::ExportLua() const { return "mask = " + std::to_string(layersToHide); }

void HideLayerClip::RegisterTrack() {
    engine::TrackType type;
    type.name = "HideLayerTrack";
    type.bindingOn = &engine::TrackTypes::NodeBinding;
    type.readClip = &ReadHideLayer;
    engine::TrackTypes::Register(std::move(type));
}

}  // namespace stalwyn
