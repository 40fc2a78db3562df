#include "platform/render/pipeline/PipelineTypes.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EngineTypes.h"
#include "platform/render/pipeline/Camera.h"

namespace stalwyn::render {

void RegisterPipelineTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        reflect::RegisterEngineTypes();
        using engine::Component;
        using reflect::Class;
        using engine::Camera;
        Class<Camera>("Camera")
            .Base<Component>()
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("depth", &Camera::depth)
            .Field("cullingMask", &Camera::cullingMask)
            .Field("backgroundColor", &Camera::backgroundColor)
            .Field("rect", &Camera::rect)
            .Field("renderPostProcessing", &Camera::renderPostProcessing);
    });
}

}  // namespace stalwyn::render
