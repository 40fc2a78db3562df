#include "lua/libs/camera/CameraBlurManager.h"

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Console.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/volume/Volume.h"

namespace stalwyn {

void CameraBlurManager::SetBlurComponentPosition(float x, float y) {
    if (!_blurComponent) return;
    _blurComponent->centerX.Override(x);
    _blurComponent->centerY.Override(y);
}

void CameraBlurManager::SetBlurComponentRadius(float radius, float startRadius) {
    if (!_blurComponent) return;
    _blurComponent->radius.Override(radius);
    _blurComponent->startRadius.Override(startRadius);
}

void CameraBlurManager::Start() {
    auto volume = node()->GetComponent<render::Volume>();
    if (volume && volume->profile) _blurComponent = volume->profile->Get<RadialBlurV2Volume>();
    if (!_blurComponent) engine::Console::LogError("blur component not found");
}

void CameraBlurManager::Update() {
    std::shared_ptr<engine::Node> target;
    Vector3 point;
    if (_blurType == "enemy") {
        auto unit = _unit.lock();
        if (!unit || !unit->IsAlive()) return;
        std::shared_ptr<render::Renderer> renderer = unit->GetComponentInChildren<render::SkinnedMeshRenderer>();
        if (!renderer) renderer = unit->GetComponentInChildren<render::MeshRenderer>();
        if (!renderer) return;
        point = renderer->bounds().center;
    } else if (_blurType == "aim") {
        auto aim = _aimTransform.lock();
        if (!aim || !aim->IsAlive()) return;
        point = aim->position();
    } else {
        return;
    }
    auto camera = CameraStaticFunction::GetMainCamera();
    if (!camera) return;
    const Vector3 p = camera->WorldToViewportPoint(point);
    SetBlurComponentPosition(p.x, p.y);
}

}  // namespace stalwyn
