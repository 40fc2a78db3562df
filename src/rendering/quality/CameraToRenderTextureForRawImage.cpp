/*
 * Update makes the texture on its first run with a live camera and again whenever the screen size
 * differs, then points the camera and the raw image at it. OnDisable undoes both links, and a
 * later Update builds the texture anew.
 */
#include "rendering/quality/CameraToRenderTextureForRawImage.h"

#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/pipeline/Camera.h"

namespace stalwyn::rendering {

void CameraToRenderTextureForRawImage::Start() {
    if (node()) _rawImage = node()->GetComponent<render::RawImage>();
}

void CameraToRenderTextureForRawImage::Update() {
    auto camera = _camera.lock();
    if (!camera) return;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // While the size matches nothing is rewritten, so the camera and image links are set only when
    // a texture is made.
    if (_renderTexture && _renderTexture->width() == width && _renderTexture->height() == height) return;
    if (_renderTexture) _renderTexture->Release();
    _renderTexture = std::make_shared<engine::RenderTexture>(width, height, 0, engine::RenderTextureFormat::RGB111110Float);
    _renderTexture->Create();
    camera->targetTexture = _renderTexture;
    if (engine::IsAlive(_rawImage)) _rawImage->texture = _renderTexture;
}

void CameraToRenderTextureForRawImage::OnDisable() {
    // Both links are compared before the texture is reset, and only links still pointing at it are
    // cleared.
    if (engine::IsAlive(_rawImage) && _rawImage->texture == _renderTexture) _rawImage->texture = nullptr;
    if (auto camera = _camera.lock(); camera && camera->targetTexture == _renderTexture) camera->targetTexture = nullptr;
    if (_renderTexture) _renderTexture->Release();
    _renderTexture.reset();
}

void RegisterCameraToRenderTextureForRawImageType() {
    reflect::Class<CameraToRenderTextureForRawImage>("CameraToRenderTextureForRawImage")
        .Base<engine::Component>()
        .Field("_camera", &CameraToRenderTextureForRawImage::_camera);
}

}  // namespace stalwyn::rendering
