/*
 * Finds the blur component in the node's volume profile at Start, then moves its centre each
 * Update according to _blurType. The component is reached only through the installed
 * RadialBlurAccess functions, and each call does nothing while its function is null.
 */
#include "lua/libs/camera/CameraBlurManager.h"

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Console.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/volume/Volume.h"

namespace stalwyn {

namespace {
// A function-local static is built on first use, so installing works however early it happens.
RadialBlurAccess& Access() {
    static RadialBlurAccess access;
    return access;
}
}  // namespace

void CameraBlurManager::InstallRadialBlurAccess(RadialBlurAccess access) { Access() = access; }

void CameraBlurManager::SetBlurComponentPosition(float x, float y) {
    if (!_blurComponent || !Access().setCenter) return;
    Access().setCenter(*_blurComponent, x, y);
}

void CameraBlurManager::SetBlurComponentRadius(float radius, float startRadius) {
    if (!_blurComponent || !Access().setRadius) return;
    Access().setRadius(*_blurComponent, radius, startRadius);
}

// A component given earlier through setBlurComponent stays unless the profile lookup runs and
// replaces it.
void CameraBlurManager::Start() {
    auto volume = node()->GetComponent<render::Volume>();
    if (volume && volume->profile && Access().find) _blurComponent = Access().find(*volume->profile);
    if (!_blurComponent) engine::Console::LogError("blur component not found");
}

// Without a live target, renderer or camera the centre stays where it was last put.
void CameraBlurManager::Update() {
    std::shared_ptr<engine::Node> target;
    Vector3 point;
    if (_blurType == "enemy") {
        auto unit = _unit.lock();
        if (!unit || !unit->IsAlive()) return;
        std::shared_ptr<render::Renderer> renderer = unit->GetComponentInChildren<render::SkinnedMeshRenderer>();
        // A skinned mesh wins over a plain one when the unit has both.
        if (!renderer) renderer = unit->GetComponentInChildren<render::MeshRenderer>();
        if (!renderer) return;
        point = renderer->bounds().center;
    } else if (_blurType == "aim") {
        auto aim = _aimTransform.lock();
        if (!aim || !aim->IsAlive()) return;
        point = aim->position();
    } else {
        // Covers "fix" and the empty type, whose centre is not tracked.
        return;
    }
    auto camera = CameraStaticFunction::GetMainCamera();
    if (!camera) return;
    const Vector3 p = camera->WorldToViewportPoint(point);
    SetBlurComponentPosition(p.x, p.y);
}

}  // namespace stalwyn
