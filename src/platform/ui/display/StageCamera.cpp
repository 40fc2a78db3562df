/*
 * Enabling the component passes its node to Stage::inst(), which creates a stage when none is
 * live; type registration runs only once.
 */
#include "platform/ui/display/StageCamera.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"
#include "platform/ui/display/Stage.h"

namespace stalwyn::ui {

void StageCamera::OnEnable() { Stage::inst().UseCameraNode(nodeShared()); }

void RegisterStageCameraType() {
    static std::once_flag once;
    std::call_once(once, [] { reflect::Class<StageCamera>("StageCamera").Base<engine::Component>(); });
}

}  // namespace stalwyn::ui
