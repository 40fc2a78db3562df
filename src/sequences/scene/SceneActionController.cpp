/*
 * Plays and stops scene actions by group and guards their running flags. Group calls go through
 * PlayAction and StopAction, which skip dead entries and actions already in the wanted state.
 * PlayOne adds a single remembered group on top, so that switching stops the previous one. The
 * controller also moves played animators and particle systems to unscaled time and keeps their
 * earlier settings until RestoreTimeScaleMode.
 */
#include "sequences/scene/SceneActionController.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/engine/Node.h"
#include "sequences/scene/SceneActionBehaviour.h"

namespace stalwyn {

// The order matters: actions may ask for their controller while playing, and Stop restores what
// Init recorded. The forced stop then puts every action in its resting state, running or not,
// before the default group plays.
void SceneActionController::Start() {
    BindController();
    InitAllAction();
    StopAll(true);
    Play(defaultPlayGroupId);
}

void SceneActionController::OnDestroy() { RestoreTimeScaleMode(); }

SceneActionGroup* SceneActionController::GetGroup(int groupId) {
    for (auto& group : actionGroupTriggers)
        if (group.groupId == groupId) return &group;
    return nullptr;
}

bool SceneActionController::Play(int groupId) {
    SceneActionGroup* group = GetGroup(groupId);
    if (group == nullptr) return false;
    // A copy: an action's play may change the lists.
    const auto actions = group->actionList;
    // The running flag belongs to the action, not the group: an action listed in two groups is
    // played once, and stopping either group stops it. The remembered group is left alone here;
    // PlayOne sets it.
    for (const auto& action : actions) PlayAction(action);
    return true;
}

bool SceneActionController::Stop(int groupId) {
    SceneActionGroup* group = GetGroup(groupId);
    if (group == nullptr) return false;
    // Copied for the same reason as in Play: the loop must survive an action that edits the list.
    const auto actions = group->actionList;
    for (const auto& action : actions) StopAction(action, false);
    if (groupId == _oldPlayGroupId) _oldPlayGroupId = 0;
    return true;
}

bool SceneActionController::PlayOne(int groupId) {
    if (groupId == _oldPlayGroupId) return false;
    // Checked before anything is stopped, so an unknown id leaves the present group playing. With
    // group 1 remembered, PlayOne(5) stops 1, plays 5 and remembers 5; a second PlayOne(5) returns
    // false.
    if (GetGroup(groupId) == nullptr) return false;
    // 0 stands for no remembered group, so there is nothing to stop then.
    if (_oldPlayGroupId > 0) Stop(_oldPlayGroupId);
    if (!Play(groupId)) return false;
    _oldPlayGroupId = groupId;
    return true;
}

void SceneActionController::StopAll(bool force) {
    const auto groups = actionGroupTriggers;
    for (const auto& group : groups)
        for (const auto& action : group.actionList) StopAction(action, force);
}

void SceneActionController::PlayAction(const std::shared_ptr<SceneActionBehaviour>& action) {
    if (!engine::IsAlive(action) || action->IsRunning()) return;
    action->Play();
    // Applied after Play, so animators and particle systems that the action has just added under
    // its node are covered too.
    if (engine::Node* node = action->node()) ApplyIgnoreTimeScale(*node);
    action->SetRunning(true);
}

void SceneActionController::StopAction(const std::shared_ptr<SceneActionBehaviour>& action, bool force) {
    if (!engine::IsAlive(action)) return;
    // Force exists for the start of the scene, when no action is marked running yet but each has
    // to be brought to its resting state.
    if (!action->IsRunning() && !force) return;
    action->Stop();
    action->SetRunning(false);
}

void SceneActionController::BindController() {
    auto self = sharedAs<SceneActionController>();
    for (const auto& group : actionGroupTriggers)
        for (const auto& action : group.actionList)
            if (engine::IsAlive(action)) action->SetController(self);
}

void SceneActionController::InitAllAction() {
    for (const auto& group : actionGroupTriggers)
        for (const auto& action : group.actionList)
            if (engine::IsAlive(action)) action->Init();
}

void SceneActionController::ApplyIgnoreTimeScale(engine::Node& node) {
    if (!ignoreTimeScale) return;
    for (const auto& animator : node.GetComponentsInChildren<engine::Animator>(true)) {
        // try_emplace keeps the first recorded mode. On a second play the animator is already on
        // unscaled time, and overwriting the entry would lose the mode to restore.
        _animatorUpdateModes.try_emplace(animator, animator->updateMode);
        animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    }
    for (const auto& particles : node.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        _particleUseUnscaledTimes.try_emplace(particles, particles->useUnscaledTime);
        particles->useUnscaledTime = true;
    }
}

// Stopping an action does not undo the unscaled time; that happens here, at the latest when the
// controller is destroyed. Targets that have died are skipped, and clearing the maps lets a later
// play record afresh.
void SceneActionController::RestoreTimeScaleMode() {
    for (const auto& [weak, mode] : _animatorUpdateModes)
        if (auto animator = weak.lock(); engine::IsAlive(animator)) animator->updateMode = mode;
    _animatorUpdateModes.clear();
    for (const auto& [weak, unscaled] : _particleUseUnscaledTimes)
        if (auto particles = weak.lock(); engine::IsAlive(particles)) particles->useUnscaledTime = unscaled;
    _particleUseUnscaledTimes.clear();
}

void RegisterSceneActionControllerType() {
    reflect::Record<SceneActionGroup>("SceneActionGroup")
        .Field("groupId", &SceneActionGroup::groupId)
        .Field("actionList", &SceneActionGroup::actionList);
    reflect::Class<SceneActionController>("SceneActionController")
        .Base<engine::Component>()
        .Field("actionGroupTriggers", &SceneActionController::actionGroupTriggers)
        .Field("defaultPlayGroupId", &SceneActionController::defaultPlayGroupId)
        .Field("ignoreTimeScale", &SceneActionController::ignoreTimeScale);
}

}  // namespace stalwyn
