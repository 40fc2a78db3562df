/*
 * Static helpers that scripts and battle code use to reach the cameras, with s_baseCamera as the
 * shared centre: it is held weakly, and GetMainCamera falls back to the engine's main camera when
 * it is gone. Overlay cameras live in the base camera's stack, while the rig helpers look up
 * virtual camera, brain and stage components on the node they are given. Shakes are sent as
 * impulses, on channel 1 for the screen and channel 2 for units, and screen blur goes through the
 * CameraBlurManager of the post-process node. Failures differ by helper: some throw, some log and
 * return, and some return silently, so check the one you call.
 */
#include "lua/libs/camera/CameraStaticFunction.h"

#include <algorithm>
#include <stdexcept>

#include "assets/scenes/GameSceneManager.h"
#include "core/log/Log.h"
#include "core/quality/QualityConfigManager.h"
#include "lua/libs/battlecamera/BattleCameraBehaviour.h"
#include "lua/libs/battlecamera/UltraSkillCameraControl.h"
#include "lua/libs/battlecamera/UnitCameraBehaviour.h"
#include "lua/libs/camera/CameraBlurManager.h"
#include "platform/device/Application.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/FramingTransposer.h"
#include "platform/vcam/Impulse.h"
#include "platform/vcam/POV.h"
#include "platform/vcam/TargetGroup.h"
#include "platform/vcam/VirtualCamera.h"
#include "platform/vcam/VolumeSettings.h"

namespace stalwyn {

namespace {

constexpr const char* kTag = "CameraStaticFunction";
constexpr const char* kNoBrain = "Can't Find CameraRigBrain";
constexpr const char* kNoVirtualCamera = "Can't Find CameraRigVirtualCamera";

// Repeat calls get the component that is already there, so the helpers built on this can run again
// on the same node without piling up copies.
template <class T>
std::shared_ptr<T> GetOrAdd(engine::Node& node) {
    if (auto c = node.GetComponent<T>()) return c;
    return node.AddComponent<T>();
}

// Null means the error is already logged, so callers just return.
std::shared_ptr<vcam::CameraRigVirtualCamera> VirtualCameraOrLog(const std::shared_ptr<engine::Node>& node) {
    auto vcam = CameraStaticFunction::GetVirtualCamera(node);
    if (!vcam) Log::LogError(kTag, kNoVirtualCamera);
    return vcam;
}

// The two failures differ: a node without a virtual camera is logged and gives null, but a virtual
// camera without a framing stage throws. VirtualCameraAddFramingTransposer or
// SetTargetGroupFramingTransposer therefore has to run before the distance and offset setters.
std::shared_ptr<vcam::CameraRigFramingTransposer> FramingOf(const std::shared_ptr<engine::Node>& node,
                                                            const char* operation) {
    auto vcam = VirtualCameraOrLog(node);
    if (!vcam) return nullptr;
    auto framing = vcam->GetStage<vcam::CameraRigFramingTransposer>();
    if (!framing) throw std::invalid_argument(std::string(operation) + ": the virtual camera has no framing stage");
    return framing;
}

// Checks the node as well as the camera, because callers dereference camera->node() without a test
// of their own.
std::shared_ptr<engine::Camera> MainCameraOrThrow(const char* operation) {
    auto camera = CameraStaticFunction::GetMainCamera();
    if (!camera || !camera->node()) throw std::runtime_error(std::string(operation) + ": there is no main camera");
    return camera;
}

std::shared_ptr<vcam::CameraRigBrain> MainBrain() {
    auto node = CameraStaticFunction::GetMainCameraSceneNode();
    return node ? node->GetComponent<vcam::CameraRigBrain>() : nullptr;
}

// The blur manager of the post-process node in the loaded scenes, with the console errors of a
// failed lookup.
std::shared_ptr<CameraBlurManager> FindBlurManager() {
    std::shared_ptr<engine::Node> postProcess;
    // The break below leaves only the loop over roots; the !postProcess test here is what ends the
    // search across scenes, so the first match wins.
    for (int i = 0; i < engine::SceneManager::sceneCount() && !postProcess; ++i) {
        engine::Scene* scene = engine::SceneManager::GetSceneAt(i);
        if (!scene) continue;
        for (const auto& root : scene->rootNodes()) {
            // Only scene roots named exactly "Root" are searched, so a post-process node under
            // another root is not found.
            if (root->name() != "Root") continue;
            if ((postProcess = root->Find("Controller/PostProcess"))) break;
        }
    }
    if (!postProcess) {
        engine::Console::LogError("postProcess not found");
        return nullptr;
    }
    auto manager = postProcess->GetComponent<CameraBlurManager>();
    if (!manager) engine::Console::LogError("cameraBlurManager not found");
    return manager;
}

std::shared_ptr<vcam::NoiseSettings> NoiseProfile(const std::vector<vcam::TransformNoiseParams>& positionNoise) {
    auto profile = std::make_shared<vcam::NoiseSettings>();
    profile->PositionNoise = positionNoise;
    return profile;
}

// The source component on the node is reused, so each shake overwrites the definition of the one
// before. It has to be filled in completely before GenerateImpulse. The noise profile is a new
// object each time, which leaves a profile handed out earlier unchanged.
void Shake(engine::Node& sourceNode, float time, const std::vector<vcam::TransformNoiseParams>& noise,
           int channel) {
    auto source = GetOrAdd<vcam::CameraRigImpulseSource>(sourceNode);
    auto& def = source->m_ImpulseDefinition;
    def.m_RawSignal = NoiseProfile(noise);
    def.m_SustainTime = time;
    def.m_Randomize = false;
    def.m_ImpulseChannel = channel;
    source->GenerateImpulse();
}

}  // namespace

// A camera can still be referenced after it stops being alive, so a successful lock alone is not
// enough; callers see such a camera as null.
std::shared_ptr<engine::Camera> CameraStaticFunction::GetBaseCamera() {
    auto camera = s_baseCamera.lock();
    return camera && camera->IsAlive() ? camera : nullptr;
}

void CameraStaticFunction::SetBaseCamera(std::shared_ptr<engine::Camera> camera) { s_baseCamera = camera; }

std::shared_ptr<engine::Camera> CameraStaticFunction::GetMainCamera() {
    if (auto base = GetBaseCamera()) return base;
    return engine::Camera::main();
}

// Stores the camera before setting it up; a null camera clears the base, and the setup then does
// nothing.
void CameraStaticFunction::InitBaseCamera(const std::shared_ptr<engine::Camera>& camera) {
    SetBaseCamera(camera);
    InitBaseCameraData(camera);
}

void CameraStaticFunction::InitBaseCameraData(const std::shared_ptr<engine::Camera>& camera) {
    // Other platforms keep the antialiasing mode the camera already has.
    if (camera && engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer)
        camera->antialiasing = engine::Camera::AntialiasingMode::SubpixelMorphological;
}

std::shared_ptr<engine::Node> CameraStaticFunction::GetMainCameraSceneNode() {
    auto camera = GetMainCamera();
    return camera ? camera->nodeShared() : nullptr;
}

std::shared_ptr<engine::Camera> CameraStaticFunction::GetCamera(const std::shared_ptr<engine::Node>& node) {
    return node ? node->GetComponent<engine::Camera>() : nullptr;
}

// Keeps the base camera as the one that renders: it takes over the scene camera's settings, and
// the scene camera's node is then switched off. That happens even when there is no base camera to
// receive the settings.
void CameraStaticFunction::SwitchMainCamera(const std::shared_ptr<engine::Node>& node) {
    auto sceneCamera = GetCamera(node);
    auto base = GetBaseCamera();
    // Without the comparison, passing the base camera's own node would deactivate the base camera.
    if (!sceneCamera || sceneCamera == base) return;
    if (base) CopyCameraParams(base, sceneCamera);
    node->SetActive(false);
    // The base camera takes the live virtual camera's pose in this same frame.
    if (base && base->node())
        if (auto brain = base->node()->GetComponent<vcam::CameraRigBrain>()) brain->ManualUpdate();
}

// The two halves copy in opposite directions. The local pose goes from camera to targetCamera,
// while lens, background, clear flags, depth, culling mask and blend go from targetCamera to
// camera. In SwitchMainCamera the base camera thus gains the scene camera's lens, and the scene
// camera's node gets the base camera's pose.
void CameraStaticFunction::CopyCameraParams(const std::shared_ptr<engine::Camera>& camera,
                                            const std::shared_ptr<engine::Camera>& targetCamera) {
    if (!camera || !targetCamera) return;
    engine::Node* from = camera->node();
    engine::Node* to = targetCamera->node();
    if (from && to) {
        to->setLocalPosition(from->localPosition());
        to->setLocalRotation(from->localRotation());
    }
    camera->fieldOfView = targetCamera->fieldOfView;
    camera->nearClipPlane = targetCamera->nearClipPlane;
    camera->farClipPlane = targetCamera->farClipPlane;
    camera->backgroundColor = targetCamera->backgroundColor;
    camera->clearFlags = targetCamera->clearFlags;
    camera->depth = targetCamera->depth;
    camera->cullingMask = targetCamera->cullingMask;
    if (from && to) {
        auto brain = from->GetComponent<vcam::CameraRigBrain>();
        auto targetBrain = to->GetComponent<vcam::CameraRigBrain>();
        if (brain && targetBrain) {
            // Copies just style and time, so the rest of the default blend stays as it was, unlike
            // SetBrainBlendStyle, which replaces the whole value.
            brain->m_DefaultBlend.m_Style = targetBrain->m_DefaultBlend.m_Style;
            brain->m_DefaultBlend.m_Time = targetBrain->m_DefaultBlend.m_Time;
        }
    }
}

// --- overlay stack and culling masks ----------------------------------------------------------

std::vector<std::shared_ptr<engine::Camera>> CameraStaticFunction::OverlayStack() {
    // Returns a snapshot of strong references. Dead entries are left out of the result but stay in
    // the base camera's stack; changing the returned vector does not change the stack.
    std::vector<std::shared_ptr<engine::Camera>> out;
    auto base = GetBaseCamera();
    if (!base) return out;
    for (const auto& w : base->cameraStack)
        if (auto c = w.lock(); c && c->IsAlive()) out.push_back(c);
    return out;
}

void CameraStaticFunction::AddOverlayCameraToMainCamera(const std::shared_ptr<engine::Node>& node) {
    if (!node) throw std::invalid_argument("AddOverlayCameraToMainCamera: the node is null");
    // A node without a camera is ignored, since the other overload returns on null; -1 asks for
    // the end of the stack.
    AddOverlayCameraToMainCamera(GetCamera(node), -1);
}

// A negative index appends; otherwise the camera goes in before the entry at that index. A camera
// that is already stacked keeps its place whatever index is given, so moving one means removing it
// first.
void CameraStaticFunction::AddOverlayCameraToMainCamera(const std::shared_ptr<engine::Camera>& camera, int index) {
    if (!camera) return;
    auto base = GetBaseCamera();
    if (!base) throw std::runtime_error("AddOverlayCameraToMainCamera: there is no base camera");
    auto& stack = base->cameraStack;
    // Dead entries go first, so that the index counts live cameras only. With three entries of
    // which one is dead, two remain: index 2 appends, and index 3 throws.
    std::erase_if(stack, [](const auto& w) { auto c = w.lock(); return !c || !c->IsAlive(); });
    auto inStack = [&] {
        return std::any_of(stack.begin(), stack.end(), [&](const auto& w) { return w.lock() == camera; });
    };
    if (inStack()) return;
    if (index > static_cast<int>(stack.size()))
        throw std::out_of_range("AddOverlayCameraToMainCamera: index " + std::to_string(index) +
                                " is past the end of the stack");
    camera->renderType = engine::Camera::RenderType::Overlay;
    if (inStack()) return;
    if (index < 0) stack.push_back(camera);
    else stack.insert(stack.begin() + index, camera);
}

void CameraStaticFunction::RemoveOverlayCameraToMainCamera(const std::shared_ptr<engine::Camera>& camera) {
    if (!camera) return;
    auto base = GetBaseCamera();
    if (!base) throw std::runtime_error("RemoveOverlayCameraToMainCamera: there is no base camera");
    // An expired entry locks to null, which cannot equal the non-null camera, so dead entries
    // survive here until the next add.
    std::erase_if(base->cameraStack, [&](const auto& w) { return w.lock() == camera; });
}

void CameraStaticFunction::AddCameraCullingMaskLayers(const std::vector<int>& layers,
                                                      const std::shared_ptr<engine::Camera>& camera) {
    auto target = camera ? camera : MainCameraOrThrow("AddCameraCullingMaskLayers");
    // The & 31 wraps the layer into the 32 bits of the mask, so the shift stays defined for
    // out-of-range numbers: layer 33 sets bit 1. The unsigned 1 does the same for layer 31. Layers
    // 0 and 3 together add 9.
    for (int layer : layers) target->cullingMask |= static_cast<int>(1u << (layer & 31));
}

void CameraStaticFunction::RemoveCameraCullingMaskLayers(const std::vector<int>& layers,
                                                         const std::shared_ptr<engine::Camera>& camera) {
    auto target = camera ? camera : MainCameraOrThrow("RemoveCameraCullingMaskLayers");
    // Clears the bits that AddCameraCullingMaskLayers sets, with the same wrapping; clearing a
    // layer that is already off changes nothing.
    for (int layer : layers) target->cullingMask &= ~static_cast<int>(1u << (layer & 31));
}

// Restoring turns on every bit of the mask, including those that were off before the filter,
// because no earlier state is kept. With culling mask 7 and mask 12, filtering leaves 3, and
// restoring then gives 15, not 7. Without a main camera this returns quietly, where the layer list
// functions throw.
void CameraStaticFunction::FilterMainCameraLayers(int mask, bool restore) {
    auto camera = GetMainCamera();
    if (!camera) return;
    if (restore) camera->cullingMask |= mask;
    else camera->cullingMask &= ~mask;
}

// --- the virtual-camera rig ---------------------------------------------------------------------

std::shared_ptr<vcam::CameraRigVirtualCamera> CameraStaticFunction::GetVirtualCamera(
    const std::shared_ptr<engine::Node>& node) {
    return node ? node->GetComponent<vcam::CameraRigVirtualCamera>() : nullptr;
}

std::shared_ptr<vcam::CameraRigBrain> CameraStaticFunction::GetBrain(const std::shared_ptr<engine::Node>& node) {
    return node ? node->GetComponent<vcam::CameraRigBrain>() : nullptr;
}

// The brain is looked up before the style is checked, so a bad style on a node without a brain is
// logged as a missing brain and does not throw.
void CameraStaticFunction::SetBrainBlendStyle(const std::shared_ptr<engine::Node>& node, int style, float time) {
    auto brain = GetBrain(node);
    if (!brain) {
        Log::LogError(kTag, kNoBrain);
        return;
    }
    // The number is cast straight to the enum, so this range check is what keeps values outside 0
    // to 7 out of it.
    if (style < 0 || style > 7) throw std::invalid_argument("SetBrainBlendStyle: no blend style " + std::to_string(style));
    brain->m_DefaultBlend = {static_cast<vcam::BlendStyle>(style), time, std::nullopt};
}

void CameraStaticFunction::SetVirtualCameraFollowTarget(const std::shared_ptr<engine::Node>& node,
                                                        const std::shared_ptr<engine::Node>& target) {
    if (auto vcam = VirtualCameraOrLog(node)) vcam->SetFollow(target);
}

void CameraStaticFunction::SetVirtualCameraLookAtTarget(const std::shared_ptr<engine::Node>& node,
                                                        const std::shared_ptr<engine::Node>& target) {
    if (auto vcam = VirtualCameraOrLog(node)) vcam->SetLookAt(target);
}

// Adds the stage without looking for an existing one, unlike SetTargetGroupFramingTransposer.
void CameraStaticFunction::VirtualCameraAddFramingTransposer(const std::shared_ptr<engine::Node>& node,
                                                             float dampingX, float dampingY, float dampingZ) {
    auto vcam = VirtualCameraOrLog(node);
    if (!vcam) return;
    auto framing = vcam->AddStage<vcam::CameraRigFramingTransposer>();
    framing->m_XDamping = dampingX;
    framing->m_YDamping = dampingY;
    framing->m_ZDamping = dampingZ;
}

void CameraStaticFunction::SetVirtualCameraFramingTransposerDistance(const std::shared_ptr<engine::Node>& node,
                                                                     float distance) {
    if (auto framing = FramingOf(node, "SetVirtualCameraFramingTransposerDistance"))
        framing->m_CameraDistance = std::max(distance, 0.01f);
}

void CameraStaticFunction::SetVirtualCameraFramingTransposerOffSet(const std::shared_ptr<engine::Node>& node,
                                                                   float x, float y, float z) {
    if (auto framing = FramingOf(node, "SetVirtualCameraFramingTransposerOffSet"))
        framing->m_TrackedObjectOffset = Vector3(x, y, z);
}

// x is the horizontal angle and y the vertical one, although the vertical axis is written first.
// Clearing the axis names unbinds both axes from named inputs, leaving their values to code such
// as SetPovinputAxis.
void CameraStaticFunction::VirtualCameraAddPOV(const std::shared_ptr<engine::Node>& node, float x, float y) {
    auto vcam = VirtualCameraOrLog(node);
    if (!vcam) return;
    auto pov = vcam->AddStage<vcam::CameraRigPOV>();
    pov->m_VerticalAxis.Value = y;
    pov->m_HorizontalAxis.Value = x;
    pov->m_RecenterTarget = vcam::CameraRigPOV::RecenterTargetMode::LookAtTargetForward;
    pov->m_VerticalAxis.m_InputAxisName.clear();
    pov->m_HorizontalAxis.m_InputAxisName.clear();
}

void CameraStaticFunction::VirtualCameraRemovePOV(const std::shared_ptr<engine::Node>& node) {
    // Uses the plain lookup, so removing from a node without a virtual camera is silent, not
    // logged.
    if (auto vcam = GetVirtualCamera(node)) vcam->DestroyStage<vcam::CameraRigPOV>();
}

void CameraStaticFunction::SetPovinputAxis(const std::shared_ptr<engine::Node>& node, float x, float y) {
    auto vcam = VirtualCameraOrLog(node);
    if (!vcam) return;
    // Adds a missing stage at angle 0, 0, so the second lookup has one to return and the input is
    // applied as a change from zero.
    if (!vcam->GetStage<vcam::CameraRigPOV>()) VirtualCameraAddPOV(node, 0.0f, 0.0f);
    auto pov = vcam->GetStage<vcam::CameraRigPOV>();
    // Input is scaled by 0.3, and the vertical part is subtracted: x = 10 and y = 5 turn the
    // horizontal axis by +3 and the vertical axis by -1.5. The changes add up from call to call.
    pov->m_VerticalAxis.Value -= y * 0.3f;
    pov->m_HorizontalAxis.Value += x * 0.3f;
}

// Each call creates a new group node and points the virtual camera's follow target at it,
// replacing the previous target. The returned group is still without members until SetTargetGroup
// fills it.
std::shared_ptr<vcam::CameraRigTargetGroup> CameraStaticFunction::CreatTargetGroup(
    const std::shared_ptr<engine::Node>& node) {
    auto vcam = GetVirtualCamera(node);
    if (!vcam) throw std::invalid_argument("CreatTargetGroup: the node has no virtual camera");
    auto groupNode = engine::Node::Create("TargetGroup");
    vcam->SetFollow(groupNode);
    return groupNode->AddComponent<vcam::CameraRigTargetGroup>();
}

void CameraStaticFunction::SetTargetGroup(const std::shared_ptr<vcam::CameraRigTargetGroup>& group,
                                          const std::vector<std::shared_ptr<engine::Node>>& transforms) {
    if (!group) throw std::invalid_argument("SetTargetGroup: the group is null");
    // The list replaces the old members instead of adding to them, so an empty list leaves an
    // empty group. Members all get the same two values, so none is favoured.
    group->Clear();
    for (const auto& t : transforms) group->AddMember(t, 1.0f, 0.0f);
}

void CameraStaticFunction::SetTargetGroupFramingTransposer(
    const std::shared_ptr<vcam::CameraRigVirtualCamera>& virtualCamera) {
    if (!virtualCamera) throw std::invalid_argument("SetTargetGroupFramingTransposer: the virtual camera is null");
    // Reusing the stage lets this run again on the same camera without adding a second one.
    auto framing = virtualCamera->GetStage<vcam::CameraRigFramingTransposer>();
    if (!framing) framing = virtualCamera->AddStage<vcam::CameraRigFramingTransposer>();
    framing->m_AdjustmentMode = vcam::CameraRigFramingTransposer::AdjustmentMode::DollyOnly;
    // Equal limits leave the dolly no range, which pins the distance at 9.
    framing->m_MinimumDistance = 9.0f;
    framing->m_MaximumDistance = 9.0f;
    framing->m_SoftZoneWidth = 0.5f;
}

void CameraStaticFunction::ManualUpdateBrain() {
    if (auto brain = MainBrain()) brain->ManualUpdate();
}

void CameraStaticFunction::SetBrainManualUpdate() {
    // From here on the brain is meant to be advanced by explicit calls such as ManualUpdateBrain,
    // until SetBrainSmartUpdate switches it back.
    if (auto brain = MainBrain()) brain->m_UpdateMethod = vcam::CameraRigBrain::UpdateMethod::ManualUpdate;
}

void CameraStaticFunction::SetBrainSmartUpdate() {
    if (auto brain = MainBrain()) brain->m_UpdateMethod = vcam::CameraRigBrain::UpdateMethod::SmartUpdate;
}

void CameraStaticFunction::SetImpulseListenerEnabled(const std::shared_ptr<engine::Node>& node, bool enabled) {
    if (!node) throw std::invalid_argument("SetImpulseListenerEnabled: the node is null");
    // A node without a listener is skipped; none is added here, in contrast to ShakeUnit.
    if (auto listener = node->GetComponent<vcam::CameraRigImpulseListener>()) listener->setEnabled(enabled);
}

void CameraStaticFunction::SetCameraFOV(const std::shared_ptr<engine::Node>& node, float fov) {
    if (auto vcam = VirtualCameraOrLog(node)) vcam->m_Lens.FieldOfView = fov;
}

// 0 also stands for a missing virtual camera, so it should not be read as a real field of view.
float CameraStaticFunction::GetCameraFOV(const std::shared_ptr<engine::Node>& node) {
    auto vcam = VirtualCameraOrLog(node);
    return vcam ? vcam->m_Lens.FieldOfView : 0.0f;
}

void CameraStaticFunction::SetVCameraVolumeSwitch(const std::shared_ptr<engine::Node>& node) {
    if (!node) throw std::invalid_argument("SetVCameraVolumeSwitch: the node is null");
    auto settings = node->GetComponent<vcam::CameraRigVolumeSettings>();
    if (!settings || !settings->m_Profile) return;
    // Only the quality value 1 turns the effect on; any other value turns it off. The flag is
    // written into the profile itself, so whatever else uses the same profile object sees the
    // change.
    if (auto dof = settings->m_Profile->Get<render::DepthOfField>())
        dof->active = QualityConfigManager::Instance().Get("DepthOfField") == 1;
}

// --- shakes ---------------------------------------------------------------------------------------

std::vector<vcam::TransformNoiseParams> CameraStaticFunction::NoiseLayersFromTable(const lua::LuaTable& layers) {
    std::vector<vcam::TransformNoiseParams> out;
    // A table reference without a Lua state yields no layers instead of an error.
    lua_State* L = layers.ref().state();
    if (L == nullptr) return out;
    // Push and pop must balance: the table goes on the stack, luaL_len returns its length without
    // leaving a value there, and one pop restores the stack.
    layers.ref().Push(L);
    const lua_Integer n = luaL_len(L, -1);
    lua_pop(L, 1);
    // A missing axis keeps the default NoiseParams, while an axis table with missing fields reads
    // them as 0 and false, so scripts can list only what they need.
    auto axis = [](const std::optional<lua::LuaTable>& t) {
        vcam::NoiseParams p;
        if (!t) return p;
        p.Frequency = static_cast<float>(t->Get<double>("Frequency").value_or(0.0));
        p.Amplitude = static_cast<float>(t->Get<double>("Amplitude").value_or(0.0));
        p.Constant = t->Get<bool>("Constant").value_or(false);
        return p;
    };
    // Lua arrays start at 1. The cap of 64 bounds the work for a huge length; later layers are
    // dropped without notice.
    for (lua_Integer i = 1; i <= n && i <= 64; ++i) {
        layers.ref().Push(L);
        lua_rawgeti(L, -1, i);
        std::optional<lua::LuaTable> layer;
        // The reference has to be taken while the value is still on the stack; the pop of 2 then
        // removes both the element and the outer table.
        if (lua_istable(L, -1)) layer = lua::LuaTable(lua::LuaRef(L, -1));
        lua_pop(L, 2);
        // Entries that are not tables are skipped, so the result can be shorter than the input:
        // three entries with a number in the middle give two layers.
        if (!layer) continue;
        out.push_back({axis(layer->Get<lua::LuaTable>("X")), axis(layer->Get<lua::LuaTable>("Y")),
                       axis(layer->Get<lua::LuaTable>("Z"))});
    }
    return out;
}

void CameraStaticFunction::ShakeScreen(float time, const std::vector<vcam::TransformNoiseParams>& positionNoise) {
    auto camera = MainCameraOrThrow("ShakeScreen");
    // Channel 1 keeps screen shakes apart from the unit shakes on channel 2.
    Shake(*camera->node(), time, positionNoise, 1);
}

// The impulse source sits on the active scene's root node and the listener on the unit, so the
// unit itself needs no source. Source and listener both use 2, and the two values must stay equal
// to match. All unit shakes share that one source, and each call overwrites its definition.
void CameraStaticFunction::ShakeUnit(const std::shared_ptr<engine::Node>& unit, float time,
                                     const std::vector<vcam::TransformNoiseParams>& positionNoise) {
    if (!unit) throw std::invalid_argument("ShakeUnit: the unit is null");
    auto sceneName = GameSceneManager::GetActiveSceneName();
    auto root = sceneName ? GameSceneManager::GetSceneRootSceneNode(*sceneName) : nullptr;
    if (!root) throw std::runtime_error("ShakeUnit: the active scene has no root node");
    auto source = GetOrAdd<vcam::CameraRigImpulseSource>(*root);
    auto& def = source->m_ImpulseDefinition;
    def.m_RawSignal = NoiseProfile(positionNoise);
    def.m_SustainTime = time;
    def.m_Randomize = false;
    def.m_ImpulseChannel = 2;
    auto listener = GetOrAdd<vcam::CameraRigIndependentImpulseListener>(*unit);
    // The listener is enabled and configured before the impulse is generated; StopShakeUnit may
    // have left it disabled.
    listener->setEnabled(true);
    listener->m_ChannelMask = 2;
    listener->m_Gain = 1.0f;
    source->GenerateImpulse();
}

void CameraStaticFunction::StopShakeUnit(const std::shared_ptr<engine::Node>& unit) {
    if (!unit) throw std::invalid_argument("StopShakeUnit: the unit is null");
    // Disables the listener but keeps it on the unit for the next ShakeUnit. The impulse itself is
    // not cancelled.
    if (auto listener = unit->GetComponent<vcam::CameraRigIndependentImpulseListener>()) listener->setEnabled(false);
}

// --- blur, mirror and components ----------------------------------------------------------------

void CameraStaticFunction::SetCameraBlur(bool on, const std::shared_ptr<engine::Camera>&) {
    // The camera argument is ignored: the installed switch gets only the flag, and without one the
    // call does nothing.
    if (uiBlurSwitch) uiBlurSwitch(on);
}

void CameraStaticFunction::FixBlurScreen(float x, float y, float radius, float startRadius) {
    auto manager = FindBlurManager();
    if (!manager) return;
    manager->SetBlurComponentPosition(x, y);
    manager->SetBlurComponentRadius(radius, startRadius);
    // The "fix" type makes the manager's Update return early, so the centre set above is not
    // overwritten in later frames.
    manager->setBlurType("fix");
}

void CameraStaticFunction::EnemyBlurScreen(const std::shared_ptr<engine::Node>& unit, float radius,
                                           float startRadius) {
    auto manager = FindBlurManager();
    if (!manager) return;
    // No centre is set here; the manager's Update takes it from the unit. The unit is held weakly,
    // so the caller must keep it alive for the blur to follow it.
    manager->setUnit(unit);
    manager->SetBlurComponentRadius(radius, startRadius);
    manager->setBlurType("enemy");
}

void CameraStaticFunction::AimBlurScreen(const std::shared_ptr<engine::Node>& transform, float radius,
                                         float startRadius) {
    auto manager = FindBlurManager();
    if (!manager) return;
    // Replaces only the aim target; a unit from an earlier EnemyBlurScreen stays stored but is not
    // read while the type is "aim".
    manager->setAimTransform(transform);
    manager->SetBlurComponentRadius(radius, startRadius);
    manager->setBlurType("aim");
}

void CameraStaticFunction::CloseBlurScreen() {
    auto manager = FindBlurManager();
    if (!manager) {
        // Comes on top of the console error that FindBlurManager has already written for the same
        // failure.
        engine::Console::LogError("SetBlurScreenSwitch Failed, cameraBlurManager not found");
        return;
    }
    manager->SetBlurComponentRadius(0.0f, 0.0f);
    // The empty type stops the centre updates; the stored unit and aim target stay until they are
    // replaced.
    manager->setBlurType("");
}

std::shared_ptr<BattleCameraBehaviour> CameraStaticFunction::AddBattleCameraBehaviour(
    const std::shared_ptr<engine::Node>& node) {
    if (!node) throw std::invalid_argument("AddBattleCameraBehaviour: the node is null");
    auto behaviour = GetOrAdd<BattleCameraBehaviour>(*node);
    // Registered before Init, so code that Init runs can already reach this behaviour through
    // Ins(). Init runs on every call, also for a component that was there before.
    BattleCameraBehaviour::SetIns(behaviour);
    behaviour->Init();
    return behaviour;
}

std::shared_ptr<BattleCameraBehaviour> CameraStaticFunction::GetBattleCameraBehaviour(
    const std::shared_ptr<engine::Node>& node) {
    return node ? node->GetComponent<BattleCameraBehaviour>() : nullptr;
}

std::shared_ptr<UnitCameraBehaviour> CameraStaticFunction::AddUnitCameraBehaviour(
    const std::shared_ptr<engine::Node>& node) {
    if (!node) throw std::invalid_argument("AddUnitCameraBehaviour: the node is null");
    auto behaviour = GetOrAdd<UnitCameraBehaviour>(*node);
    // A behaviour that already existed may be disabled, so it is switched on in either case.
    behaviour->setEnabled(true);
    return behaviour;
}

void CameraStaticFunction::SetSkillCameraEnabled(const std::shared_ptr<engine::Node>& node, bool enabled) {
    if (!node) throw std::invalid_argument("SetSkillCameraEnabled: the node is null");
    auto control = node->GetComponentInChildren<UltraSkillCameraControl>(!enabled);
    if (!control) return;
    if (enabled) control->OpenSkillCamera();
    else control->CloseSkillCamera();
}

void CameraStaticFunction::SetCameraToSkill(const std::shared_ptr<engine::Node>& unitNode,
                                            const std::shared_ptr<pkg::TemplateAsset>& cameraTemplate) {
    if (!unitNode || !cameraTemplate) throw std::invalid_argument("SetCameraToSkill: the unit or the template is null");
    auto parent = unitNode->Find("Root/Camera001");
    auto instance = cameraTemplate->InstantiateRoot(parent);
    if (!instance) return;
    // Position and rotation are reset after parenting, which puts the instance exactly on its
    // parent's pose. The scale stays as the template has it.
    instance->setLocalPosition(Vector3(0.0f));
    instance->setLocalRotation(math::Identity());
    instance->setName("aaaaa");
}

// --- visibility and viewport geometry ----------------------------------------------------------

bool CameraStaticFunction::IsVisableInCamera(const std::shared_ptr<engine::Node>& transform) {
    // Tests the node's position only, not its bounds, so a large object whose origin is off screen
    // counts as not visible.
    if (!transform) throw std::invalid_argument("IsVisableInCamera: the transform is null");
    auto camera = MainCameraOrThrow("IsVisableInCamera");
    const Vector3 p = camera->WorldToViewportPoint(transform->position());
    // A negative z lies behind the camera, where x and y can still fall between 0 and 1, so it is
    // ruled out first.
    if (p.z < 0.0f) return false;
    return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f && p.z <= camera->farClipPlane;
}

bool CameraStaticFunction::IsVisibleInCameraByRay(const std::shared_ptr<engine::Node>& node) {
    if (!node) throw std::invalid_argument("IsVisibleInCameraByRay: the node is null");
    auto camera = MainCameraOrThrow("IsVisibleInCameraByRay");
    const Vector3 from = node->position();
    const Vector3 d = camera->node()->position() - from;
    const float distance = glm::length(d);
    // Dividing by the length gives a unit direction: an offset of (0, 0, 10) becomes (0, 0, 1)
    // with distance 10. Below 1e-5 the division would be unstable or by zero, so the direction
    // stays zero and the raycast is skipped.
    Ray ray{from, distance > 1e-5f ? d / distance : Vector3(0.0f)};
    engine::RaycastHit hit;
    // The ray runs from the node to the camera and stops there, so objects beyond the camera do
    // not block. Mask 1 limits blockers to layer 0. An unblocked node must still pass the viewport
    // test.
    if (distance > 1e-5f && physics::Physics::Raycast(ray, distance, 1, hit)) return false;
    return IsVisableInCamera(node);
}

bool CameraStaticFunction::IsInCameraCenter(float x, float y, float z, float rangeX, float rangeY, float offsetX,
                                            float, Vector2& overflow) {
    // Cleared first, so a point inside the band reports zero; the y part is not written again.
    overflow = Vector2(0.0f);
    auto camera = MainCameraOrThrow("IsInCameraCenter");
    const Vector3 p = camera->WorldToViewportPoint(Vector3(x, y, z));
    const float u = p.x + offsetX;
    // The band is [0.5 - rangeX, 0.5 + rangeY] across the screen: both ranges are horizontal.
    const float left = 0.5f - rangeX;
    const float right = 0.5f + rangeY;
    // The overflow is signed and shows how far past the edge the point lies. With rangeX 0.2 and
    // rangeY 0.3 the band is 0.3 to 0.8: u = 0.9 gives 0.1, and u = 0.1 gives -0.2. Depth is not
    // part of it, so a point behind the camera can return false with zero overflow.
    if (u > right) overflow.x = u - right;
    if (u < left) overflow.x = u - left;
    return left <= u && u <= right && p.z >= 0.0f && p.z <= camera->farClipPlane;
}

Vector3 CameraStaticFunction::ViewportOffsetToCameraWorldPosOffset(float viewX, float viewY, float targetX,
                                                                   float targetY, float targetZ) {
    // Asks the engine for its main camera directly, so a camera stored by SetBaseCamera is not
    // considered here, unlike in GetMainCamera.
    auto camera = engine::Camera::main();
    if (!camera || !camera->node())
        throw std::runtime_error("ViewportOffsetToCameraWorldPosOffset: there is no main camera");
    const Vector3 target(targetX, targetY, targetZ);
    const Vector3 p = camera->WorldToViewportPoint(target);
    const float d = glm::length(camera->node()->position() - target);
    // The result is a world-space difference from the target, to be added to a position, not a
    // position in itself. viewX and viewY are fractions of the screen, so 0.5 means half its width
    // or height.
    return camera->ViewportToWorldPoint(Vector3(p.x + viewX, p.y + viewY, d)) - target;
}

}  // namespace stalwyn
