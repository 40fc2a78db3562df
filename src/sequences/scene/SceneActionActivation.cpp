/*
 * Sets its node's active flag on Play and returns it to the recorded value on Stop or when the
 * delay runs out. Both ways back end in Restore, which also clears the running flag. Init has to
 * run before Stop, because the value to restore is recorded there; Play makes up for a missing
 * Init itself.
 */
#include "sequences/scene/SceneActionActivation.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/engine/Node.h"
#include "sequences/scene/SceneActionController.h"

namespace stalwyn {

void SceneActionActivation::Init() {
    if (engine::Node* owner = node()) _originalActive = owner->activeSelf();
    _isInit = true;
}

void SceneActionActivation::Play() {
    if (!_isInit) Init();
    // Cancels a pending restore so that the delay counts from the latest Play: with a delay of 3
    // seconds and a second Play after 2, the node is restored at 5 seconds, not at 3.
    StopRestoreRoutine();
    engine::Node* owner = node();
    if (owner == nullptr) return;
    owner->SetActive(playMode == SceneActionActivePlayMode::Show);
    if (restoreDelay <= 0.0f) return;
    std::shared_ptr<engine::Component> host = ActionController();
    if (!host) {
        // Tested after SetActive, so an action that has just hidden its own node and has no
        // controller gets no delayed restore.
        if (!isActiveAndEnabled()) return;
        host = sharedAs<engine::Component>();
    }
    if (!host || !host->isActiveAndEnabled()) return;
    _restoreRoutine = host->StartCoroutine(RestoreAfterDelay(sharedAs<SceneActionActivation>(), restoreDelay));
    if (_restoreRoutine.valid()) _routineHost = host;
}

void SceneActionActivation::Stop() {
    StopRestoreRoutine();
    Restore();
}

void SceneActionActivation::OnDestroy() { StopRestoreRoutine(); }

// Holds the action weakly while waiting, so a pending delay does not keep a destroyed action
// alive.
engine::Routine SceneActionActivation::RestoreAfterDelay(std::weak_ptr<SceneActionActivation> self, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    auto action = self.lock();
    if (!engine::IsAlive(action)) co_return;
    // The handle is dropped before the node changes, so a Stop triggered by that change finds no
    // routine and does not try to stop the one now executing.
    action->_restoreRoutine = {};
    action->_routineHost.reset();
    action->Restore();
}

void SceneActionActivation::StopRestoreRoutine() {
    if (!_restoreRoutine.valid()) return;
    if (auto host = _routineHost.lock(); engine::IsAlive(host)) host->StopCoroutine(_restoreRoutine);
    _restoreRoutine = {};
    _routineHost.reset();
}

void SceneActionActivation::Restore() {
    if (engine::Node* owner = node()) owner->SetActive(_originalActive);
    _restoreRoutine = {};
    _routineHost.reset();
    // The delayed path does not pass through the controller's StopAction. Were the flag left set,
    // PlayAction would take the action for running and skip its next play.
    SetRunning(false);
}

void RegisterSceneActionActivationType() {
    reflect::Enum<SceneActionActivePlayMode>("SceneActionActivePlayMode")
        .Value("Show", SceneActionActivePlayMode::Show)
        .Value("Hide", SceneActionActivePlayMode::Hide);
    reflect::Class<SceneActionActivation>("SceneActionActivation")
        .Base<SceneActionBehaviour>()
        .Field("playMode", &SceneActionActivation::playMode)
        .Field("restoreDelay", &SceneActionActivation::restoreDelay);
}

}  // namespace stalwyn
