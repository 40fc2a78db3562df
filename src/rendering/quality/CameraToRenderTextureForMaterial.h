#pragma once
// Renders a camera into a texture of its own pixel size (8-bit RGBA, no depth) while enabled, and
// shows it as "_MainTex" of the listed materials every frame.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::rendering {

class CameraToRenderTextureForMaterial : public engine::Component {
public:
    CameraToRenderTextureForMaterial() : Component("CameraToRenderTextureForMaterial") {}

    std::weak_ptr<engine::Camera> _camera;
    std::vector<std::weak_ptr<render::Material>> _materials;
    const std::shared_ptr<engine::RenderTexture>& texture() const { return _renderTexture; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<engine::RenderTexture> _renderTexture;
};

void RegisterCameraToRenderTextureForMaterialType();

}  // namespace stalwyn::rendering
