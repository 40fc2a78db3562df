/*
 * Recomputes the node's placement from the main camera in each late frame. The modes run one after
 * another on the same node, so a later one overrides an earlier one: the parent circle has the
 * last word on position, even over full screen. Start supplies the camera and the reference scale
 * that the zoom compares against.
 */
#include "ui/world/Widget3D.h"

#include <cmath>

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/widgets/object/GObject.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "ui/UIManager.h"

namespace stalwyn {

void Widget3D::Start() {
    _mainCamera = CameraStaticFunction::GetMainCamera();
    if (node()) _originalScale = node()->localScale().x;
}

// Call it once the node stands where it should: a local position of (3, 2, 4) gives radius 5 and
// height 2.
void Widget3D::SetKeepOnParentCameraPlaneXZ() {
    if (!node()) return;
    const Vector3 p = node()->localPosition();
    _radiusXZ = std::sqrt(p.x * p.x + p.z * p.z);
    _heightOffset = p.y;
    _keepOnParentCameraPlaneXZ = true;
}

void Widget3D::LateUpdate() {
    auto camera = _mainCamera.lock();
    if (!camera || !camera->IsAlive() || !camera->node() || !_isUpdate || !node()) return;
    engine::Node& self = *node();
    const engine::Node& eye = *camera->node();
    if (_isZoom) {
        self.setRotation(eye.rotation());
        const float d = glm::distance(eye.position(), self.position());
        float s = d / _maxParam * 0.1f;
        // Gives three ranges. Take _maxParam 20, _minParam 40 and a starting scale of 0.05: at
        // distance 8 the scale is 0.04 and stays; at 12 the first result, 0.06, is over the start,
        // the second is 0.03 and is raised to 0.05; at 30 the second, 0.075, is used.
        if (s > _originalScale) {
            s = d / _minParam * 0.1f;
            if (!(s > _originalScale)) s = _originalScale;
        }
        self.setLocalScale(Vector3(s));
    }
    if (_isFull && _ui && !_ui->isDisposed() && _ui->width() > 0 && _ui->height() > 0) {
        const float f = camera->farClipPlane;
        self.setLocalEulerAngles(Vector3(0.0f));
        const float hv = 2.0f * f * std::tan(glm::radians(camera->effectiveFieldOfView()) * 0.5f);
        float sx = hv * camera->aspect() / _ui->width();
        const float screenW = static_cast<float>(engine::Screen::width());
        const float screenH = static_cast<float>(engine::Screen::height());
        float b = 0;
        // The 2400 rule in design units; the offset is then a screen position.
        const float rootW = ui::GRoot::exists() ? ui::GRoot::inst()->width() : screenW;
        if (rootW > UIManager::MaxDesignWidth) {
            // Converts the margin from design units to screen pixels for ScreenToWorldPoint. With
            // a root of 3000 on a screen 1500 wide, 300 units become 150 pixels.
            b = (rootW - UIManager::MaxDesignWidth) * 0.5f * (rootW > 0 ? screenW / rootW : 1.0f);
            sx = sx / (rootW / UIManager::MaxDesignWidth);
        }
        _ui->SetScale(sx, hv / _ui->height());
        const float yScale = ui::UIContentScaler::yScale;
        // One unit nearer than the far plane, so that the plane does not clip the UI.
        self.setPosition(camera->ScreenToWorldPoint(Vector3(b, (1.0f - (1.0f - yScale) * 0.5f) * screenH, f - 1.0f)));
    }
    if (_keepOnParentCameraPlaneXZ && self.parent()) {
        const Vector3 parent = self.parent()->position();
        Vector3 v = eye.position() - parent;
        v.y = 0;
        const float lengthSquared = glm::dot(v, v);
        // With the camera straight above or below the parent there is no horizontal direction to
        // follow, so the node stays where it is.
        if (lengthSquared >= 0.000001f) {
            const float length = std::sqrt(lengthSquared);
            v = length > 0.00001f ? v / length : Vector3(0.0f);
            if (!towardCamera) v = -v;
            // With the parent at the origin, the camera at (0, 9, 10), radius 5 and height 2, the
            // node goes to (0, 2, 5), or to (0, 2, -5) when towardCamera is off.
            self.setPosition(parent + Vector3(_radiusXZ * v.x, _heightOffset, _radiusXZ * v.z));
        }
    }
}

}  // namespace stalwyn
