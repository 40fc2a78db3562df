/*
 * Gives scripts static calls that act on the SceneActionController of a scene root. Each call
 * finds the controller anew through ControllerOn and does nothing without a live one. Most then
 * hand over to the controller, while SetLightParams and PlayPressBlack reach into a group and set
 * up its actions directly.
 */
#include "sequences/scene/SceneActionLuaTool.h"

#include "sequences/scene/SceneActionCloseLight.h"
#include "sequences/scene/SceneActionController.h"
#include "sequences/scene/SceneActionPressBlack.h"

namespace stalwyn {

namespace {
std::shared_ptr<SceneActionController> ControllerOn(const SceneActionLuaTool::NodePtr& root) {
    if (!engine::IsAlive(root)) return nullptr;
    auto controller = root->GetComponent<SceneActionController>();
    return engine::IsAlive(controller) ? controller : nullptr;
}
}  // namespace

void SceneActionLuaTool::Play(const NodePtr& root, int groupId) {
    if (auto controller = ControllerOn(root)) controller->Play(groupId);
}

void SceneActionLuaTool::Stop(const NodePtr& root, int groupId) {
    if (auto controller = ControllerOn(root)) {
        controller->Stop(groupId);
        // Falls back to the default group. Its actions that are still running are skipped by
        // PlayAction; if groupId is the default group itself, this restarts it.
        controller->Play(controller->defaultPlayGroupId);
    }
}

void SceneActionLuaTool::PlayOne(const NodePtr& root, int groupId) {
    if (auto controller = ControllerOn(root)) controller->PlayOne(groupId);
}

void SceneActionLuaTool::PlayDefault(const NodePtr& root) {
    if (auto controller = ControllerOn(root)) {
        controller->StopAll(false);
        // PlayOne refuses the group it already remembers, so without this call a remembered
        // default group would be stopped above and not played again.
        controller->ForgetPlayedGroup();
        controller->PlayOne(controller->defaultPlayGroupId);
    }
}

void SceneActionLuaTool::SetLightParams(const NodePtr& root, int groupId, float duration) {
    auto controller = ControllerOn(root);
    if (!controller) return;
    SceneActionGroup* group = controller->GetGroup(groupId);
    if (group == nullptr) return;
    // Only stores the value and starts no fade; a light action takes it up at its next Play or
    // Stop.
    for (const auto& action : group->actionList)
        if (auto light = std::dynamic_pointer_cast<SceneActionCloseLight>(action); engine::IsAlive(light))
            light->duration = duration;
}

void SceneActionLuaTool::PlayPressBlack(const NodePtr& root, float black, float duration) {
    auto controller = ControllerOn(root);
    if (!controller) return;
    SceneActionGroup* group = controller->GetGroup(5);
    if (group == nullptr) return;
    const auto actions = group->actionList;
    for (const auto& action : actions) {
        auto press = std::dynamic_pointer_cast<SceneActionPressBlack>(action);
        // An action already running keeps its present values until it is stopped. Other kinds of
        // action in the group are passed over, as the cast gives null for them.
        if (!engine::IsAlive(press) || press->IsRunning()) continue;
        press->black = black;
        press->duration = duration;
        // Played directly and not through PlayAction, so the running flag has to be set by hand
        // and the unscaled time switch is not applied.
        press->Play();
        press->SetRunning(true);
    }
}

}  // namespace stalwyn
