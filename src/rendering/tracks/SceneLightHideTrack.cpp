/*
 * Switches the active scene's "Light" node off when a clip starts and on again when the clip runs
 * out, the root playable is done or the graph stops. The node is found on play and held weakly, so
 * the later callbacks act on that same node and do nothing once it is gone.
 */
#include "rendering/tracks/SceneLightHideTrack.h"

#include "assets/scenes/GameSceneManager.h"
#include "platform/engine/Node.h"
#include "platform/json/CheckedJson.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TrackTypes.h"

namespace stalwyn::rendering {

void SceneLightHideBehaviour::OnBehaviourPlay(engine::Playable, const engine::FrameData&) {
    // A light that was destroyed since the last play is looked up again; one still alive is reused
    // even if the active scene has changed.
    if (!engine::IsAlive(sceneLight.lock())) {
        const auto scene = GameSceneManager::GetActiveSceneName();
        auto root = scene ? GameSceneManager::GetSceneRootSceneNode(*scene) : nullptr;
        if (engine::IsAlive(root))
            if (auto light = root->Find("Light"); engine::IsAlive(light)) sceneLight = light;
    }
    if (auto light = sceneLight.lock(); engine::IsAlive(light)) light->SetActive(false);
}

void SceneLightHideBehaviour::OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) {
    if (playable.graph == nullptr) return;
    const engine::PlayableGraph& graph = *playable.graph;
    // Adding the frame's step catches a clip whose clock stops just short of its end: with a
    // duration of 2.0, a time of 1.98 and a step of 0.033, 2.013 counts as the end. A pause at 1.0
    // leaves the light off.
    const bool reachedEnd = info.effectivePlayState == engine::PlayState::Paused &&
                            graph.GetTime(playable) + info.deltaTime >= graph.GetDuration(playable);
    const engine::Playable root = director_ ? director_->GetRootPlayable(0) : engine::Playable::Null();
    const bool rootDone = !root.IsNull() && root.graph->IsDone(root);
    if (reachedEnd || rootDone) ShowLight();
}

void SceneLightHideBehaviour::OnGraphStop(engine::Playable) { ShowLight(); }

// Before the first play the weak pointer is empty, so a graph stopped early touches no light.
void SceneLightHideBehaviour::ShowLight() {
    if (auto light = sceneLight.lock(); engine::IsAlive(light)) light->SetActive(true);
}

std::shared_ptr<engine::PlayableBehaviour> SceneLightHideClip::CreateBehaviour(engine::PlayableDirector& director,
                                                                                engine::Node*) {
    return std::make_shared<SceneLightHideBehaviour>(&director);
}

namespace {

std::shared_ptr<engine::PlayableAsset> ReadSceneLightHide(const nlohmann::json& fields, std::string_view path) {
    // Both tests are needed, because a JSON null or an empty array also counts as empty().
    if (!fields.is_object() || !fields.empty()) json::Fail(path, "expected an empty object");
    return std::make_shared<SceneLightHideClip>();
}

}  // namespace

void RegisterSceneLightHideTrack() {
    engine::TrackType type;
    type.name = "SceneLightHideTrack";
    type.readClip = &ReadSceneLightHide;
    engine::TrackTypes::Register(std::move(type));
}

void UnregisterSceneLightHideTrack() { engine::TrackTypes::Unregister("SceneLightHideTrack"); }

}  // namespace stalwyn::rendering
