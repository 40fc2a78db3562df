#pragma once
// Renders a camera into a texture of the screen's size (packed 11-11-10 floating-point RGB, no
// depth) shown by the raw-image element on the same node; the texture follows the screen's size.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/RawImage.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/RenderTexture.h"

namespace stalwyn::rendering {

class CameraToRenderTextureForRawImage : public engine::Component {
public:
    CameraToRenderTextureForRawImage() : Component("CameraToRenderTextureForRawImage") {}

    std::weak_ptr<engine::Camera> _camera;
    const std::shared_ptr<render::RawImage>& rawImage() const { return _rawImage; }
    const std::shared_ptr<engine::RenderTexture>& texture() const { return _renderTexture; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    std::shared_ptr<render::RawImage> _rawImage;
    std::shared_ptr<engine::RenderTexture> _renderTexture;
};

void RegisterCameraToRenderTextureForRawImageType();

}  // namespace stalwyn::rendering
