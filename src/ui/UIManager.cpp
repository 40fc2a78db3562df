/*
 * Holds the UI camera in one weak slot that Init writes and the getter and viewport conversion
 * read. SetupStage sets the scaler's ratio, then the root's design size, then calls Init with the
 * stage camera node. A later Init replaces the camera, and a null node empties the slot.
 */
#include "ui/UIManager.h"

#include "platform/render/pipeline/Camera.h"
#include "platform/math/LayerMask.h"
#include "platform/engine/Node.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/widgets/object/GRoot.h"

namespace stalwyn {

namespace {
std::weak_ptr<engine::Camera>& CameraSlot() {
    static std::weak_ptr<engine::Camera> camera;
    return camera;
}
}  // namespace

void UIManager::Init(const std::shared_ptr<engine::Node>& node) {
    CameraSlot() = node ? node->GetComponent<engine::Camera>() : nullptr;
}

std::shared_ptr<engine::Camera> UIManager::GetWidgetUICamera() {
    auto camera = CameraSlot().lock();
    // A camera that is still referenced may no longer be alive to the engine, so both are checked.
    return engine::IsAlive(camera) ? camera : nullptr;
}

int UIManager::UILayer() {
    // The first result is kept for the whole process, whatever it was.
    static const int layer = engine::LayerMask::NameToLayer("UI");
    return layer;
}

void UIManager::SetLayer(const std::shared_ptr<engine::Node>& node, int layer) {
    if (!node) throw NullReferenceError("UIManager.SetLayer: the transform is null");
    node->setLayer(layer);
    for (const auto& child : node->children()) SetLayer(child, layer);
}

Vector3 UIManager::ScreenToViewportPointInMargin(Vector3 screen) {
    auto camera = GetWidgetUICamera();
    if (!camera) throw NullReferenceError("UIManager.ScreenToViewportPointInMargin: no UI camera (Init has not run)");
    return camera->ScreenToViewportPoint(screen);
}

void UIManager::SetupStage() {
    ui::UIContentScaler::minScreenRatio = MinScreenRatio();
    ui::GRoot::inst()->SetContentScaleFactor(designWindowWidth, designWindowHeight,
                                             ui::UIContentScaler::ScreenMatchMode::MatchWidthOrHeight);
    Init(ui::Stage::inst().stageCameraNode());
}

}  // namespace stalwyn
