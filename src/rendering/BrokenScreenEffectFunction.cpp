/*
 * Keeps one capture flag and a weak handle to one render texture in static state that all the
 * methods here share. Capture frees the earlier texture before it makes the next, so repeated
 * calls don't pile textures up, and ReleaseCapture drops both flag and texture.
 */
#include "rendering/BrokenScreenEffectFunction.h"

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Object.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/render/Shader.h"

namespace stalwyn {

namespace {

struct CaptureState {
    bool capturing = false;
    // Weak: the texture is an engine object and goes with the engine.
    std::weak_ptr<engine::RenderTexture> texture;
};

CaptureState& State() {
    static CaptureState state;
    return state;
}

// An expired handle means that the texture is already gone, so there is nothing to release and
// only the handle is reset.
void Free() {
    if (auto texture = State().texture.lock()) {
        texture->Release();
        engine::Object::DestroyImmediate(texture);
    }
    State().texture.reset();
}

}  // namespace

void CameraCapture::Capture() {
    Free();
    State().capturing = true;
    auto camera = CameraStaticFunction::GetMainCamera();
    if (!camera) {
        // Free has just destroyed the earlier texture, so the global is cleared rather than left
        // bound to it.
        render::Shader::SetGlobalTexture(kGlobalTexture, nullptr);
        return;
    }
    auto texture = std::make_shared<engine::RenderTexture>(camera->pixelWidth(), camera->pixelHeight(), 0);
    texture->setName("_CaptureColorTexture");
    texture->Create();
    State().texture = texture;
    render::Shader::SetGlobalTexture(kGlobalTexture, texture);
}

void CameraCapture::ReleaseCapture() {
    State().capturing = false;
    Free();
    render::Shader::SetGlobalTexture(kGlobalTexture, nullptr);
}

bool CameraCapture::capturing() {
    return State().capturing;
}

std::shared_ptr<engine::RenderTexture> CameraCapture::texture() {
    return State().texture.lock();
}

}  // namespace stalwyn
