#include "lua/libs/camera/CameraStaticFunction.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Node.h"

namespace stalwyn {

std::shared_ptr<engine::Camera> CameraStaticFunction::GetBaseCamera() {
    auto camera = s_baseCamera.lock();
    return camera && camera->IsAlive() ? camera : nullptr;
}

void CameraStaticFunction::SetBaseCamera(std::shared_ptr<engine::Camera> camera) { s_baseCamera = camera; }

std::shared_ptr<engine::Camera> CameraStaticFunction::GetMainCamera() {
    if (auto base = GetBaseCamera()) return base;
    return engine::Camera::main();
}

void CameraStaticFunction::InitBaseCamera(const std::shared_ptr<engine::Camera>& camera) {
    SetBaseCamera(camera);
    InitBaseCameraData(camera);
}

void CameraStaticFunction::InitBaseCameraData(const std::shared_ptr<engine::Camera>&) {}

std::shared_ptr<engine::Node> CameraStaticFunction::GetMainCameraSceneNode() {
    auto camera = GetMainCamera();
    return camera ? camera->nodeShared() : nullptr;
}

std::shared_ptr<engine::Camera> CameraStaticFunction::GetCamera(const std::shared_ptr<engine::Node>& node) {
    return node ? node->GetComponent<engine::Camera>() : nullptr;
}

void CameraStaticFunction::SwitchMainCamera(const std::shared_ptr<engine::Node>& node) {
    auto sceneCamera = GetCamera(node);
    auto base = GetBaseCamera();
    if (!sceneCamera || sceneCamera == base) return;
    if (base) CopyCameraParams(base, sceneCamera);
    node->SetActive(false);
}

void CameraStaticFunction::CopyCameraParams(const std::shared_ptr<engine::Camera>& camera,
                                            const std::shared_ptr<engine::Camera>& targetCamera) {
    if (!camera || !targetCamera) return;
    engine::Node* from = camera->node();
    engine::Node* to = targetCamera->node();
    if (from && to) {
        to->setLocalPosition(from->localPosition());
        to->setLocalRotation(from->localRotation());
    }
    camera->fieldOfView = targetCamera->fieldOfView;
    camera->nearClipPlane = targetCamera->nearClipPlane;
    camera->farClipPlane = targetCamera->farClipPlane;
    camera->backgroundColor = targetCamera->backgroundColor;
    // The headless camera clears to its background colour; it has no clear flags of its own.
    camera->depth = targetCamera->depth;
    camera->cullingMask = targetCamera->cullingMask;
}

}  // namespace stalwyn
