/*
 * On enable the camera is redirected into a new texture, each update hands that texture to the
 * materials, and on disable the camera is given back and the texture released. If the camera is
 * gone at enable time no texture exists, and Update does nothing until a later enable succeeds.
 */
#include "rendering/quality/CameraToRenderTextureForMaterial.h"

#include "platform/reflect/ClassBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/pipeline/Camera.h"

namespace stalwyn::rendering {

void CameraToRenderTextureForMaterial::OnEnable() {
    auto camera = _camera.lock();
    if (!camera) return;
    _renderTexture = std::make_shared<engine::RenderTexture>(camera->pixelWidth(), camera->pixelHeight(), 0,
                                                             engine::RenderTextureFormat::ARGB32);
    _renderTexture->Create();
    camera->targetTexture = _renderTexture;
}

void CameraToRenderTextureForMaterial::Update() {
    if (!_renderTexture) return;
    for (const auto& weak : _materials)
        if (auto m = weak.lock()) m->SetTexture("_MainTex", _renderTexture);
}

void CameraToRenderTextureForMaterial::OnDisable() {
    // The target is cleared only while it is still this texture, so one set by other code since
    // then survives.
    if (auto camera = _camera.lock(); camera && camera->targetTexture == _renderTexture) camera->targetTexture = nullptr;
    if (_renderTexture) _renderTexture->Release();
    _renderTexture.reset();
}

void RegisterCameraToRenderTextureForMaterialType() {
    reflect::Class<CameraToRenderTextureForMaterial>("CameraToRenderTextureForMaterial")
        .Base<engine::Component>()
        .Field("_camera", &CameraToRenderTextureForMaterial::_camera)
        .Field("_materials", &CameraToRenderTextureForMaterial::_materials);
}

}  // namespace stalwyn::rendering
