/*
 * Narrows the viewport of a camera on the same node, once, on Awake, and registers the component
 * type for reflection.
 */
#include "rendering/tracks/FixOherMainCamera.h"

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/ui/display/UIContentScaler.h"

namespace stalwyn::rendering {

void FixOherMainCamera::Awake() {
    const float yScale = ui::UIContentScaler::yScale;
    if (!(yScale < 1.0f) || node() == nullptr) return;
    auto camera = node()->GetComponent<engine::Camera>();
    if (!camera) return;
    // The bars above and below are equal: a yScale of 0.8 gives y 0.1 and height 0.8.
    camera->rect = Rect{0.0f, (1.0f - yScale) / 2.0f, 1.0f, yScale};
}

void RegisterFixOherMainCameraType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<FixOherMainCamera>("FixOherMainCamera").Base<engine::Component>();
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
