#pragma once
// The toolkit's camera component: a scene that brings its own UI camera puts it on that camera's
// node. Enabled, it makes its node's camera the stage camera (orthographic, half the stage height
// in size); until one is enabled the stage draws with the camera it made for itself.
#include "platform/engine/Component.h"

namespace stalwyn::ui {

class StageCamera final : public engine::Component {
public:
    StageCamera() : Component("StageCamera") {}

protected:
    void OnEnable() override;
};

/// The component's content type.
void RegisterStageCameraType();

}  // namespace stalwyn::ui
