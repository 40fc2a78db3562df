/*
 * Lays overlay cameras over the main camera and keeps them on its pose. OpenSkillCamera moves a
 * set of layers and the post-processing from the main camera to the skill camera and turns the
 * lens flare off. CloseSkillCamera reverses this, but holds back the flare and the main camera's
 * post-processing while other skill cameras are in use. A static list tracks the open ones. A
 * second component adds and removes its overlay as it is enabled and disabled.
 */
#include "lua/libs/battlecamera/UltraSkillCameraControl.h"

#include <algorithm>
#include <stdexcept>

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace stalwyn {

namespace {

// The open skill cameras, weakly: a destroyed one no longer counts.
std::vector<std::weak_ptr<UltraSkillCameraControl>>& Controls() {
    static std::vector<std::weak_ptr<UltraSkillCameraControl>> controls;
    std::erase_if(controls, [](const auto& w) { auto c = w.lock(); return !c || !c->IsAlive(); });
    return controls;
}

bool PostProcessingOn() {
    // With no switch installed, post-processing counts as on.
    return UltraSkillCameraControl::postProcessingSwitch ? UltraSkillCameraControl::postProcessingSwitch() : true;
}

// Returns the first component with a matching name, in scene order, or null, which the caller
// accepts.
std::shared_ptr<engine::Component> FindLensFlare() {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene) continue;
        for (const auto& root : scene->rootNodes())
            for (const auto& c : root->GetComponentsInChildren<engine::Component>(true))
                if (c->name() == UltraSkillCameraControl::kLensFlareName) return c;
    }
    return nullptr;
}

}  // namespace

// Without lens, the follower keeps its own field of view and clip planes.
void FollowCamera(engine::Camera& follower, const engine::Camera& main, bool lens) {
    engine::Node* to = follower.node();
    const engine::Node* from = main.node();
    if (!to || !from) return;
    to->setPosition(from->position());
    to->setRotation(from->rotation());
    to->setLocalScale(from->localScale());
    if (!lens) return;
    follower.fieldOfView = main.fieldOfView;
    follower.nearClipPlane = main.nearClipPlane;
    follower.farClipPlane = main.farClipPlane;
}

size_t UltraSkillCameraControl::OpenCount() { return Controls().size(); }

void UltraSkillCameraControl::OpenSkillCamera() {
    Controls().push_back(sharedAs<UltraSkillCameraControl>());
    auto main = engine::Camera::main();
    // Remembered so that closing and following act on the camera that was main at opening, even if
    // another becomes main later.
    _mainCamera = main;
    if (!main) {
        engine::Console::LogError("There must be a main camera in scene!");
        throw std::runtime_error("OpenSkillCamera: there is no main camera");
    }
    if (!_ultraCamera) throw std::runtime_error("OpenSkillCamera: the skill camera is not set");
    _ultraCamera->rect = main->rect;
    auto flare = FindLensFlare();
    lensFlareComponentSRP = flare;
    if (flare && flare->enabled()) flare->setEnabled(false);
    main->renderPostProcessing = false;
    _ultraCamera->renderPostProcessing = PostProcessingOn();
    // With a main mask of binary 1111 and a layer mask of 0100, the main camera keeps 1011; the OR
    // on closing brings back 1111.
    main->cullingMask &= ~_ultraCameraLayerMask;
    _ultraCamera->cullingMask = _ultraCameraLayerMask;
    _ultraCamera->volumeLayerMask = main->volumeLayerMask;
    CameraStaticFunction::AddOverlayCameraToMainCamera(_ultraCamera, 0);
    FollowCamera(*_ultraCamera, *main, true);
}

void UltraSkillCameraControl::CloseSkillCamera() {
    auto& controls = Controls();
    auto self = sharedAs<UltraSkillCameraControl>();
    // Taken out first, so the empty test below speaks of the other cameras, and ahead of the early
    // return, so a close counts even when the main camera is gone.
    if (auto it = std::find_if(controls.begin(), controls.end(), [&](const auto& w) { return w.lock() == self; });
        it != controls.end())
        controls.erase(it);
    auto main = _mainCamera.lock();
    if (!main || !main->IsAlive() || !_ultraCamera || !_ultraCamera->IsAlive()) return;
    auto flare = lensFlareComponentSRP.lock();
    if (flare && flare->IsAlive() && controls.empty()) flare->setEnabled(true);
    // This check skips the camera itself, so it can run before the removal from the overlay stack
    // at the end.
    if (!IsOtherExistUltraCamera()) main->renderPostProcessing = PostProcessingOn();
    _ultraCamera->renderPostProcessing = false;
    main->cullingMask |= _ultraCameraLayerMask;
    _ultraCamera->cullingMask = 0;
    CameraStaticFunction::RemoveOverlayCameraToMainCamera(_ultraCamera);
}

// Searches the overlay stack, not the list of open cameras; overlays without this component on
// their node are ignored.
bool UltraSkillCameraControl::IsOtherExistUltraCamera() const {
    for (const auto& camera : CameraStaticFunction::OverlayStack()) {
        if (camera == _ultraCamera || !camera->node()) continue;
        if (camera->node()->GetComponent<UltraSkillCameraControl>()) return true;
    }
    return false;
}

void UltraSkillCameraControl::LateUpdate() {
    auto main = _mainCamera.lock();
    if (main && main->IsAlive() && _ultraCamera && _ultraCamera->IsAlive()) FollowCamera(*_ultraCamera, *main, true);
}

void UltraSkillCameraControl::OnDestroy() {
    // Gives the layers back when the component goes without a close. After a close, the repeated
    // OR changes nothing.
    if (auto main = _mainCamera.lock(); main && main->IsAlive()) main->cullingMask |= _ultraCameraLayerMask;
}

// A missing base camera is only logged here, where OpenSkillCamera throws; _mainCamera then stays
// empty, and OnDisable and LateUpdate do nothing.
void AutoOverlayCameraControl::OnEnable() {
    auto main = CameraStaticFunction::GetBaseCamera();
    _mainCamera = main;
    if (!main) {
        engine::Console::LogError("There must be a main camera in scene!");
        return;
    }
    CameraStaticFunction::AddOverlayCameraToMainCamera(overlayCamera, 0);
}

void AutoOverlayCameraControl::OnDisable() {
    if (!_mainCamera.lock() || !CameraStaticFunction::GetBaseCamera()) return;
    CameraStaticFunction::RemoveOverlayCameraToMainCamera(overlayCamera);
}

void AutoOverlayCameraControl::LateUpdate() {
    auto main = _mainCamera.lock();
    // The pose follows whenever isFollowMain is set; the lens values follow only if
    // isFollowMainAttrs is set too.
    if (isFollowMain && main && main->IsAlive() && overlayCamera && overlayCamera->IsAlive())
        FollowCamera(*overlayCamera, *main, isFollowMainAttrs);
}

}  // namespace stalwyn
