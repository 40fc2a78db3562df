// UI objects pinned over world positions, and the world-space card panel that fills the main
// camera's view.
#include <cmath>

#include "core/log/Log.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GObject.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "platform/ui/widgets/windows/UIPanel.h"
#include "ui/WidgetManager.h"

namespace stalwyn {

void WidgetManager::SetWorldPosToUI(ui::GObject* object, Vector3 world, Vector3 offset) {
    if (!object) return;
    const Vector3 p = world + offset;
    // Without a main camera this is (0, 0), so the object moves to its parent's origin instead of
    // staying put.
    const Vector2 ui = GetWorldToSelfWidgetPos(p.x, p.y, p.z);
    object->SetXY(ui.x, ui.y);
}

void WidgetManager::SetWorldPosToTarget(ui::GObject* object, const engine::Node* target, Vector3 offset) {
    if (!object || !target) return;
    // The target's position is read once; call again whenever the target or the camera moves.
    SetWorldPosToUI(object, target->position(), offset);
}

void WidgetManager::SetWorldPosToUIWithUIOffset(ui::GObject* object, Vector3 world, Vector2 uiOffset) {
    if (!object) return;
    const Vector2 p = GetWorldToSelfWidgetPos(world.x, world.y, world.z);
    // The y offset is subtracted because widget y grows downwards: an offset of 10 moves the
    // object from 300 up to 290.
    object->SetXY(p.x + uiOffset.x, p.y - uiOffset.y);
}

void WidgetManager::SetCardUIPos(engine::Node* node, engine::Node* uiNode, float far) {
    if (!node || !uiNode) return;
    auto panel = uiNode->GetComponent<ui::UIPanel>();
    if (!panel) {
        Log::LogError("GetSceneUI", "Cannot Find UIPanel");
        return;
    }
    auto camera = engine::Camera::main();
    // The panel settings are applied before the camera check, so they change even when no camera
    // exists and the node stays unplaced.
    panel->renderMode = ui::UIPanel::RenderMode::WorldSpace;
    panel->renderCamera = camera;
    panel->fitScreen = ui::UIPanel::FitScreen::FitWidthAndSetMiddle;
    if (!camera) return;
    // Height of the camera's view at depth `far`; the constant converts degrees to radians. A 60
    // degree field of view at far = 10 gives about 11.55.
    const float h = 2.0f * far * std::tan(camera->fieldOfView * 0.5f * 0.017453292f);
    node->setLocalEulerAngles(Vector3(0.0f));
    // A panel without content (or of no size yet) has nothing to scale to.
    auto content = panel->ui();
    // Written as !(x > 0) so that NaN is refused as well as zero, before both sizes are used as
    // divisors.
    if (!content || !(content->width() > 0) || !(content->height() > 0)) return;
    float sx = h * camera->aspect() / content->width();
    float x0 = 0.0f;
    auto root = ui::GRoot::inst();
    const float rootWidth = root ? root->width() : 0.0f;
    // Beyond a root width of 2400 the panel is narrowed and shifted: at 3000, sx is divided by
    // 1.25 and x0 becomes 300.
    if (rootWidth > 2400.0f) {
        sx = sx / (rootWidth / 2400.0f);
        x0 = (rootWidth - 2400.0f) * 0.5f;
    }
    node->setLocalScale(Vector3(sx, h / content->height(), 0.0f));
    // Screen y grows upwards, so the full screen height puts the node at the top edge of the view,
    // x0 from the left.
    node->setPosition(camera->ScreenToWorldPoint(Vector3(x0, static_cast<float>(engine::Screen::height()), far)));
}

}  // namespace stalwyn
