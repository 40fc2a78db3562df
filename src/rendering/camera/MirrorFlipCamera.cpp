#include "rendering/camera/MirrorFlipCamera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/pipeline/GL.h"
#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn {

using render::RenderPipeline;

void MirrorFlipCamera::OnEnable() {
    // The callbacks hold the component weakly: a destroyed one is never called.
    auto self = std::weak_ptr<MirrorFlipCamera>(sharedAs<MirrorFlipCamera>());
    beginId_ = RenderPipeline::AddBeginCameraRendering([self](engine::Camera& camera) {
        if (auto flip = self.lock()) flip->BeginCamera(camera);
    });
    endId_ = RenderPipeline::AddEndCameraRendering([](engine::Camera&) { render::GL::invertCulling = false; });
}

void MirrorFlipCamera::BeginCamera(engine::Camera& camera) {
    if (!camera.node() || !node() || camera.node()->name() != node()->name()) return;
    camera.ResetWorldToCameraMatrix();
    camera.ResetProjectionMatrix();
    camera.SetProjectionMatrix(camera.projectionMatrix() * glm::scale(Matrix4x4(1.0f), Vector3(-1.0f, 1.0f, 1.0f)));
    render::GL::invertCulling = true;
}

void MirrorFlipCamera::OnDisable() {
    if (auto* n = node())
        if (auto camera = n->GetComponent<engine::Camera>()) {
            // The plain projection, left to follow the camera's settings (an explicit copy of it
            // would stop a later field-of-view or aspect change from reaching the picture).
            camera->ResetWorldToCameraMatrix();
            camera->ResetProjectionMatrix();
        }
    RenderPipeline::RemoveCallback(beginId_);
    RenderPipeline::RemoveCallback(endId_);
    beginId_ = endId_ = 0;
}

void RegisterMirrorFlipCameraType() { reflect::Class<MirrorFlipCamera>("MirrorFlipCamera").Base<engine::Component>(); }

}  // namespace stalwyn
