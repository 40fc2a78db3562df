#include "sequences/skill/HideLayerTrack.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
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

// Hide clips that overlap on one camera share the mask it had before the first of them played:
// when one ends, the camera shows that mask less the layers of the clips still playing, and the
// last one to end puts the mask back whole. A clip on its own restores the mask saved at its
// play, whatever changed the camera's mask meanwhile.
struct CameraHides {
    std::weak_ptr<engine::Camera> camera;
    int32_t savedMask = 0;
    std::vector<const HideLayerBehaviour*> playing;
};

std::vector<CameraHides>& TheHides() {
    static std::vector<CameraHides> hides;
    static uint64_t generation = 0;
    const uint64_t now = engine::Engine::Get().generation();
    if (generation != now) {
        generation = now;
        hides.clear();
    }
    std::erase_if(hides, [](const CameraHides& h) { return h.camera.expired() || h.playing.empty(); });
    return hides;
}

CameraHides* HidesOf(const HideLayerBehaviour* behaviour) {
    for (auto& h : TheHides())
        if (std::find(h.playing.begin(), h.playing.end(), behaviour) != h.playing.end()) return &h;
    return nullptr;
}

}  // namespace

HideLayerBehaviour::~HideLayerBehaviour() {
    // A graph torn down without pausing its clips: the others on the camera no longer count this one.
    if (CameraHides* hides = hasChanged ? HidesOf(this) : nullptr) std::erase(hides->playing, this);
}

void HideLayerBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    auto camera = engine::Camera::main();
    if (!engine::IsAlive(camera) || hasChanged) return;
    originalCullingMask = camera->cullingMask;
    auto& hides = TheHides();
    auto it = std::find_if(hides.begin(), hides.end(), [&](const CameraHides& h) { return h.camera.lock() == camera; });
    if (it == hides.end()) it = hides.insert(hides.end(), CameraHides{camera, camera->cullingMask, {}});
    it->playing.push_back(this);
    camera->cullingMask &= ~layersToHide;
    hasChanged = true;
}

void HideLayerBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    if (!hasChanged) return;
    if (CameraHides* hides = HidesOf(this)) {
        std::erase(hides->playing, this);
        hasChanged = false;
        auto camera = hides->camera.lock();
        if (!engine::IsAlive(camera)) return;
        int32_t mask = hides->savedMask;
        for (const HideLayerBehaviour* other : hides->playing) mask &= ~other->layersToHide;
        camera->cullingMask = mask;
        return;
    }
    auto camera = engine::Camera::main();
    if (!engine::IsAlive(camera)) return;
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
