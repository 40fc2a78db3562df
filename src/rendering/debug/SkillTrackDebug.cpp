/*
 * Reads back runtime state for inspection through stateless static calls. The node queries share
 * one helper that yields null for a dead node or a missing component, and each caller turns that
 * null into its own fallback value, so no check is needed beforehand. The impulse count differs
 * from the rest: asking for it can shorten the manager's list.
 */
#include "rendering/debug/SkillTrackDebug.h"

#include "lua/libs/camera/CameraUtilityComponents.h"
#include "platform/engine/Node.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/vcam/Impulse.h"
#include "rendering/light/LightAddtiveComponent.h"

namespace stalwyn::rendering {

namespace {

// Liveness is tested first because the lookup goes through the pointer; a dead node and a node
// without a T give the same null.
template <class T>
std::shared_ptr<T> On(const SkillTrackDebug::NodePtr& node) {
    return engine::IsAlive(node) ? node->GetComponent<T>() : nullptr;
}

}  // namespace

Vector3 SkillTrackDebug::CameraOffset(const NodePtr& node) {
    auto offset = On<PyrrinCameraRigCameraOffset>(node);
    return offset ? offset->m_PosOffset : Vector3(0.0f);
}

Vector3 SkillTrackDebug::CameraRotationOffset(const NodePtr& node) {
    auto offset = On<PyrrinCameraRigCameraOffset>(node);
    return offset ? offset->m_RotOffset : Vector3(0.0f);
}

int SkillTrackDebug::ImpulseCount() {
    auto& impulses = vcam::ImpulseManager::Instance();
    // These two only fill the call's out parameters; their values are not used.
    Vector3 position;
    Quaternion rotation;
    impulses.GetImpulseAt(~0, position, rotation);  // drops the impulses that are over
    return static_cast<int>(impulses.activeCount());
}

int SkillTrackDebug::MainCameraMask() {
    auto camera = engine::Camera::main();
    return engine::IsAlive(camera) ? camera->cullingMask : 0;
}

float SkillTrackDebug::LightIntensity(const NodePtr& node) {
    auto light = On<render::Light>(node);
    return light ? light->intensity : -1.0f;
}

int SkillTrackDebug::LightStateCount(const NodePtr& node) {
    auto states = On<LightAddtiveComponent>(node);
    return states ? static_cast<int>(states->lightStates.size()) : -1;
}

}  // namespace stalwyn::rendering
