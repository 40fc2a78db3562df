#pragma once
// Widget3D: keeps a world-space UI object turned to and sized for the main camera. Its modes,
// run late in each frame in this order while its update switch is on and a main camera exists:
//   zoom:          faces the way the camera faces and scales with the distance to it, by two
//                  divisors, never below the scale it started with;
//   full screen:   covers the camera's view just inside the far plane;
//   parent circle: stays on a horizontal circle round its parent, on the camera's side (or the
//                  far side), at the height it had.
// The design band is the same as for flat UI: a root wider than 2400 design units is narrowed to
// 2400 and centred.
#include <memory>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Camera;
}
namespace stalwyn::ui {
class GComponent;
class GObject;
}  // namespace stalwyn::ui

namespace stalwyn {

class Widget3D : public engine::Component {
public:
    Widget3D() : Component("Widget3D") {}

    void SetUI(const std::shared_ptr<ui::GObject>& ui) { _ui = ui; }
    void SetIsUpdate(bool on) { _isUpdate = on; }
    void SetIsZoom(bool on, float maxParam, float minParam) {
        _isZoom = on;
        _maxParam = maxParam;
        _minParam = minParam;
    }
    void SetIsFull(bool on) { _isFull = on; }
    /// Takes the radius and height of the circle from where the node stands now, and turns the
    /// mode on.
    void SetKeepOnParentCameraPlaneXZ();

    std::shared_ptr<ui::GObject> _ui;
    std::weak_ptr<engine::Camera> _mainCamera;
    bool _isUpdate = false;
    bool _isZoom = false;
    float _maxParam = 1, _minParam = 1;
    bool _isFull = false;
    bool _keepOnParentCameraPlaneXZ = false;
    float _radiusXZ = 0, _heightOffset = 0;
    float _originalScale = 1;
    bool towardCamera = true;

protected:
    void Start() override;
    void LateUpdate() override;
};

}  // namespace stalwyn
