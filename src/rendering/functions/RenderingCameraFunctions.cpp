/*
 * Switches the main camera's horizontal mirror by enabling or disabling a MirrorFlipCamera on its
 * node, which is added on first use.
 */
#include "rendering/functions/RenderingCameraFunctions.h"

#include <stdexcept>
#include <string>

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/Camera.h"
#include "rendering/camera/MirrorFlipCamera.h"

namespace stalwyn::rendering {

void RenderingCameraFunctions::SetCameraHorizontalMirror(bool mirror) {
    auto camera = CameraStaticFunction::GetMainCamera();
    if (!camera || !camera->node())
        throw std::runtime_error("SetCameraHorizontalMirror: there is no main camera");
    engine::Node& node = *camera->node();
    if (mirror) {
        auto flip = node.GetComponent<MirrorFlipCamera>();
        if (!flip) flip = node.AddComponent<MirrorFlipCamera>();
        flip->setEnabled(true);
    } else if (auto flip = node.GetComponent<MirrorFlipCamera>()) {
        // Disabled rather than removed, so a later call with true finds the same component and
        // enables it instead of adding a second one.
        flip->setEnabled(false);
    }
}

}  // namespace stalwyn::rendering
