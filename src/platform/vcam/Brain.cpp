/*
 * Moves a real camera by following virtual ones. Each update compares the front of the active list
 * with the live camera and, when they differ, starts a blend or cuts. The live camera's state is
 * then computed, mixed with the outgoing one while a blend runs, and written to the node, the lens
 * and a volume's weight. The last written state stays in output_, so a blend can start even when
 * the outgoing camera is gone.
 */
#include "platform/vcam/Brain.h"

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/volume/Volume.h"
#include "platform/vcam/VirtualCamera.h"
#include "platform/vcam/VolumeSettings.h"

namespace stalwyn::vcam {

void CameraRigBrain::LateUpdate() {
    if (m_UpdateMethod == UpdateMethod::SmartUpdate || m_UpdateMethod == UpdateMethod::LateUpdate) ManualUpdate();
}

void CameraRigBrain::FixedUpdate() {
    // The fixed step passes its own delta, so m_IgnoreTimeScale has no effect on this path.
    if (m_UpdateMethod == UpdateMethod::FixedUpdate) UpdateBrain(engine::Time::fixedDeltaTime());
}

void CameraRigBrain::ManualUpdate() {
    UpdateBrain(m_IgnoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
}

void CameraRigBrain::UpdateBrain(float deltaTime) {
    if (!node()) return;
    auto camera = node()->GetComponent<engine::Camera>();
    const float aspect = camera ? camera->aspect() : 16.0f / 9.0f;
    const auto active = CameraRigVirtualCamera::ActiveCameras();
    auto top = active.empty() ? nullptr : active.front();
    auto live = live_.lock();
    if (live && !live->IsAlive()) live = nullptr;

    if (top != live) {
        // The first camera cuts, as there is nothing to blend from. Passing this test also means
        // m_Time is above zero, which the division by it below relies on.
        if (top && (live || hasOutput_) && !m_DefaultBlend.IsCut()) {
            Blend b;
            b.from = live;
            b.fromState = hasOutput_ ? output_ : live->State();
            b.definition = m_DefaultBlend;
            blend_ = b;
        } else {
            blend_.reset();
        }
        if (top) top->PreviousStateIsValid(false);
        live_ = top;
        live = top;
    }
    // With no camera the node keeps its last pose, and output_ survives for a later camera to
    // blend from.
    if (!live) {
        blend_.reset();
        blendWeight_ = 1.0f;
        ApplyVolume(nullptr, 0.0f);
        return;
    }
    live->UpdateCameraState(deltaTime, aspect);
    CameraState state = live->State();
    blendWeight_ = 1.0f;
    if (blend_) {
        // The outgoing camera keeps moving while it lives; a camera that is gone holds its last pose.
        if (auto from = blend_->from.lock(); from && from->IsAlive() && from != live) {
            from->UpdateCameraState(deltaTime, aspect);
            blend_->fromState = from->State();
        }
        // A negative delta counts as zero, so a blend never runs backwards. With m_Time 2 and 0.5
        // seconds elapsed, t is 0.25.
        blend_->elapsed += std::max(deltaTime, 0.0f);
        const float t = blend_->elapsed / blend_->definition.m_Time;
        blendWeight_ = blend_->definition.Weight(t);
        state = CameraState::Lerp(blend_->fromState, live->State(), blendWeight_);
        // The finished blend hands over the live state itself, because Lerp's result has its
        // corrections folded into the raw pose and its Dutch zeroed.
        if (t >= 1.0f) {
            blend_.reset();
            blendWeight_ = 1.0f;
            state = live->State();
        }
    }
    Apply(state);
    ApplyVolume(live.get(), blendWeight_);
}

void CameraRigBrain::Apply(const CameraState& state) {
    output_ = state;
    hasOutput_ = true;
    node()->setPosition(state.FinalPosition());
    node()->setRotation(state.FinalOrientation());
    if (auto camera = node()->GetComponent<engine::Camera>()) {
        camera->fieldOfView = state.Lens.FieldOfView;
        camera->nearClipPlane = state.Lens.NearClipPlane;
        camera->farClipPlane = state.Lens.FarClipPlane;
    }
}

void CameraRigBrain::ApplyVolume(const CameraRigVirtualCamera* live, float weight) {
    std::shared_ptr<CameraRigVolumeSettings> settings;
    if (live && live->node()) settings = live->node()->GetComponent<CameraRigVolumeSettings>();
    auto volume = volume_.lock();
    if (!settings || !settings->enabled() || !settings->m_Profile) {
        // The volume is kept at zero weight for reuse instead of being removed.
        if (volume) volume->weight = 0.0f;
        return;
    }
    if (!volume || !volume->IsAlive()) {
        volume = node()->AddComponent<render::Volume>();
        volume_ = volume;
    }
    volume->isGlobal = true;
    volume->profile = settings->m_Profile;
    volume->priority = settings->m_Priority;
    volume->weight = weight;
}

}  // namespace stalwyn::vcam
