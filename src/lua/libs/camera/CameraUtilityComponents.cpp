/*
 * Small per-node behaviours that turn, move, zoom or switch off cameras, or set how far they draw
 * each layer. Most look up their camera or rig part once in Start, hold it weakly and lock it
 * again on use, so a destroyed target makes the update do nothing. Some ask CameraStaticFunction
 * for the main camera, others ask the engine directly, and the two can differ while a base camera
 * is registered.
 */
#include "lua/libs/camera/CameraUtilityComponents.h"

#include <cmath>
#include <stdexcept>

#include "assets/package/ResourceLoader.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/device/Console.h"
#include "platform/device/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/Confiner.h"
#include "platform/vcam/VirtualCamera.h"

namespace stalwyn {

void FaceToCamera::Start() { maincamera = CameraStaticFunction::GetMainCamera(); }

// Runs at most about five times a second, on unscaled time. The timer restarts before the distance
// test, so a node out of range also waits 0.2 seconds for its next check.
void FaceToCamera::Update() {
    auto camera = maincamera.lock();
    if (!camera || !camera->IsAlive() || !camera->node()) return;
    time += engine::Time::unscaledDeltaTime();
    if (!(time > 0.2f)) return;
    time = 0.0f;
    const Vector3 d = camera->node()->position() - node()->position();
    // Compares squares to avoid a root: with mdis 10 the limit is 100, and a node exactly 10 away
    // still turns.
    if (glm::dot(d, d) > static_cast<float>(mdis) * static_cast<float>(mdis)) return;
    float yaw = camera->node()->eulerAngles().y;  // in [0, 360)
    // Turns the node opposite to the camera's heading and keeps it upright: a camera yaw of 30
    // gives -150.
    node()->setRotation(math::Euler(Vector3(0.0f, yaw - 180.0f, 0.0f)));
}

// Looks the main camera up on every call, so it follows a camera switch, unlike FaceToCamera,
// which keeps the one found in Start.
void FollowMainCamera::Follow() {
    auto camera = CameraStaticFunction::GetMainCamera();
    if (!camera || !camera->node()) return;
    node()->setPosition(camera->node()->position());
    node()->setRotation(camera->node()->rotation());
}

void TourCamera::Update() {
    if (engine::Input::touchCount() == 2) {
        const engine::Touch a = engine::Input::GetTouch(0);
        const engine::Touch b = engine::Input::GetTouch(1);
        const float distance = glm::length(a.position - b.position);
        auto moved = [](const engine::Touch& t) {
            return std::fabs(t.deltaPosition.x) + std::fabs(t.deltaPosition.y) > threshold;
        };
        if (moved(a) && moved(b)) {
            if (auto camera = engine::Camera::main()) {
                // Fingers closing widen the view and fingers spreading narrow it. The limits are
                // tested before the step, so a field of view of 100 can still become 102, while
                // narrowing keeps it above 0 and the orthographic size at 0.5 or more.
                if (distance < fingerDisDelta) {
                    if (camera->fieldOfView <= 100.0f) camera->fieldOfView += 2.0f;
                    if (camera->orthographicSize <= 20.0f) camera->orthographicSize += 0.5f;
                } else if (distance > fingerDisDelta) {
                    if (camera->fieldOfView > 2.0f) camera->fieldOfView -= 2.0f;
                    if (camera->orthographicSize >= 1.0f) camera->orthographicSize -= 0.5f;
                }
            }
        }
        fingerDisDelta = distance;
    } else if (engine::Input::touchCount() == 1) {
        const engine::Touch t = engine::Input::GetTouch(0);
        auto target = tourCamera.lock();
        // The locked target must stay in scope while this raw pointer is used. Without a
        // tourCamera the component turns its own node.
        engine::Node* turned = target ? target.get() : node();
        turned->RotateAround(turned->position(), Vector3(0, 1, 0),
                             engine::Time::deltaTime() * rotateSpeed * (t.deltaPosition.x / -90.0f));
    }
}

void PyrrinCameraRigCameraOffset::PostPipelineStageCallback(vcam::CameraRigVirtualCamera&, vcam::Stage stage,
                                                            vcam::CameraState& state, float) {
    // Without this test the offset would be added again at every stage the callback is run for.
    if (stage != m_ApplyAfter) return;
    // In camera space the offset is rotated by the raw orientation: with a camera yaw of 90, (0,
    // 0, 1) becomes (1, 0, 0).
    const Vector3 offset = m_UseCameraSpace ? state.RawOrientation * m_PosOffset : m_PosOffset;
    state.PositionCorrection += offset;
    state.OrientationCorrection = state.OrientationCorrection * math::Euler(m_RotOffset);
}

void CameraRigConfinerExtra::Start() {
    cameraRigConfiner = node()->GetComponent<vcam::CameraRigConfiner>();
    cameraRig = node()->GetComponent<vcam::CameraRigVirtualCamera>();
}

void CameraRigConfinerExtra::Update() {
    auto confiner = cameraRigConfiner.lock();
    auto rig = cameraRig.lock();
    if (!confiner || !rig || !confiner->IsAlive() || !rig->IsAlive()) return;
    if (!confiner->CameraWasDisplaced(*rig)) return;
    if (auto camera = engine::Camera::main(); camera && camera->node()) node()->setPosition(camera->node()->position());
}

void BrainManualUpdate::Start() { _cameraRigBrain = node()->GetComponent<vcam::CameraRigBrain>(); }

void BrainManualUpdate::Update() {
    if (auto brain = _cameraRigBrain.lock(); brain && brain->IsAlive()) brain->ManualUpdate();
}

void DisableCameraAfter::Start() { cam = node()->GetComponent<engine::Camera>(); }

void DisableCameraAfter::Update() {
    auto camera = cam.lock();
    if (!camera || !camera->IsAlive()) return;
    // Tested before adding, so a DisableTime of 0 acts on the first update. The component then
    // disables itself too, as its work is done.
    if (counter >= DisableTime) {
        camera->setEnabled(false);
        setEnabled(false);
    } else {
        counter += engine::Time::deltaTime();
    }
}

void DistanceCullCfg::SetDis(int layer, float distance) {
    // The range is checked while layer is still signed; cast first, -1 would become a huge index.
    if (layer < 0 || layer >= static_cast<int>(Distances.size()))
        throw std::out_of_range("DistanceCullCfg.SetDis: layer " + std::to_string(layer) + " is not 0 to 31");
    Distances[static_cast<size_t>(layer)] = distance;
}

// A cfg that is already set wins over the location. The handle is kept until OnDestroy releases
// it, and a failed load leaves cfg null, which makes SetDis do nothing. Loading alone does not
// touch the camera; SetDis has to be called for that.
void CameraDisCullSetter::Awake() {
    if (cfg || cfgLocation.empty()) return;
    cfgHandle_ = ResourceLoader::LoadAssetSync(cfgLocation);
    cfg = cfgHandle_ ? cfgHandle_->GetAssetObject<DistanceCullCfg>() : nullptr;
    if (!cfg) engine::Console::LogWarning("CameraDisCullSetter: no DistanceCullCfg at \"" + cfgLocation + "\"");
}

void CameraDisCullSetter::OnDestroy() {
    if (cfgHandle_) cfgHandle_->Release();
    cfgHandle_.reset();
}

void CameraDisCullSetter::SetDis() {
    auto camera = node()->GetComponent<engine::Camera>();
    if (!camera || !cfg) return;
    camera->layerCullDistances = cfg->Distances;
    camera->layerCullSpherical = true;
}

}  // namespace stalwyn
