#pragma once
// The camera library's base and main camera: the one notion of the main camera the whole client
// uses, the base camera start-up registers, and switching a scene's own camera onto it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::engine {
class Camera;
class Node;
}  // namespace stalwyn::engine

namespace stalwyn::pkg {
class TemplateAsset;
}

namespace stalwyn::vcam {
class CameraRigBrain;
class CameraRigVirtualCamera;
class CameraRigTargetGroup;
struct TransformNoiseParams;
}  // namespace stalwyn::vcam

namespace stalwyn {

class BattleCameraBehaviour;
class UnitCameraBehaviour;

/// The rendering layer adds SetCameraHorizontalMirror to this script class
/// (rendering/RenderingCameraFunctions.h).
class CameraStaticFunction {
public:
    /// The base camera while it is alive, else the engine's main camera (first enabled camera
    /// tagged as main), else null. Decided again on every call.
    static std::shared_ptr<engine::Camera> GetMainCamera();
    static void InitBaseCamera(const std::shared_ptr<engine::Camera>& camera);
    /// Per-platform camera data of the base camera: subpixel morphological anti-aliasing on iOS,
    /// nothing elsewhere.
    static void InitBaseCameraData(const std::shared_ptr<engine::Camera>& camera);
    static std::shared_ptr<engine::Node> GetMainCameraSceneNode();
    static std::shared_ptr<engine::Camera> GetCamera(const std::shared_ptr<engine::Node>& node);
    /// Takes a scene's camera onto the base camera: copies the parameters and deactivates the
    /// scene camera's node. Nothing for a null node, one without a camera or the base camera's.
    static void SwitchMainCamera(const std::shared_ptr<engine::Node>& node);
    /// targetCamera takes camera's local pose; camera takes targetCamera's lens, clear settings,
    /// depth and culling mask.
    static void CopyCameraParams(const std::shared_ptr<engine::Camera>& camera,
                                 const std::shared_ptr<engine::Camera>& targetCamera);
    static void ShowOriginalMainCamera() {}

    // --- overlay stack of the base camera and culling masks ---------------------------------
    static void AddOverlayCameraToMainCamera(const std::shared_ptr<engine::Node>& node);
    /// Index below 0 appends, 0 puts the camera first; a null camera or one in the stack already
    /// changes nothing. Throws without a base camera or for an index past the end of the stack.
    static void AddOverlayCameraToMainCamera(const std::shared_ptr<engine::Camera>& camera, int index);
    static void RemoveOverlayCameraToMainCamera(const std::shared_ptr<engine::Camera>& camera);
    /// The live cameras of the base camera's stack, in order (empty without a base camera).
    static std::vector<std::shared_ptr<engine::Camera>> OverlayStack();
    /// Layer numbers are taken modulo 32; a null camera means the main camera.
    static void AddCameraCullingMaskLayers(const std::vector<int>& layers,
                                           const std::shared_ptr<engine::Camera>& camera);
    static void RemoveCameraCullingMaskLayers(const std::vector<int>& layers,
                                              const std::shared_ptr<engine::Camera>& camera);
    static void FilterMainCameraLayers(int mask, bool restore);

    // --- the virtual-camera rig -----------------------------------------------------------------
    static std::shared_ptr<vcam::CameraRigVirtualCamera> GetVirtualCamera(const std::shared_ptr<engine::Node>& node);
    static std::shared_ptr<vcam::CameraRigBrain> GetBrain(const std::shared_ptr<engine::Node>& node);
    static void SetBrainBlendStyle(const std::shared_ptr<engine::Node>& node, int style, float time);
    static void SetVirtualCameraFollowTarget(const std::shared_ptr<engine::Node>& node,
                                             const std::shared_ptr<engine::Node>& target);
    static void SetVirtualCameraLookAtTarget(const std::shared_ptr<engine::Node>& node,
                                             const std::shared_ptr<engine::Node>& target);
    static void VirtualCameraAddFramingTransposer(const std::shared_ptr<engine::Node>& node, float dampingX,
                                                  float dampingY, float dampingZ);
    static void SetVirtualCameraFramingTransposerDistance(const std::shared_ptr<engine::Node>& node, float distance);
    static void SetVirtualCameraFramingTransposerOffSet(const std::shared_ptr<engine::Node>& node, float x,
                                                        float y, float z);
    static void VirtualCameraAddPOV(const std::shared_ptr<engine::Node>& node, float x, float y);
    static void VirtualCameraRemovePOV(const std::shared_ptr<engine::Node>& node);
    static void SetPovinputAxis(const std::shared_ptr<engine::Node>& node, float x, float y);
    static std::shared_ptr<vcam::CameraRigTargetGroup> CreatTargetGroup(const std::shared_ptr<engine::Node>& node);
    static void SetTargetGroup(const std::shared_ptr<vcam::CameraRigTargetGroup>& group,
                               const std::vector<std::shared_ptr<engine::Node>>& transforms);
    static void SetTargetGroupFramingTransposer(const std::shared_ptr<vcam::CameraRigVirtualCamera>& virtualCamera);
    static void ManualUpdateBrain();
    static void SetBrainManualUpdate();
    static void SetBrainSmartUpdate();
    static void SetImpulseListenerEnabled(const std::shared_ptr<engine::Node>& node, bool enabled);
    static void SetCameraFOV(const std::shared_ptr<engine::Node>& node, float fov);
    static float GetCameraFOV(const std::shared_ptr<engine::Node>& node);
    static void SetVCameraVolumeSwitch(const std::shared_ptr<engine::Node>& node);

    // --- shakes ---------------------------------------------------------------------------------
    static void ShakeScreen(float time, const std::vector<vcam::TransformNoiseParams>& positionNoise);
    static void ShakeUnit(const std::shared_ptr<engine::Node>& unit, float time,
                          const std::vector<vcam::TransformNoiseParams>& positionNoise);
    static void StopShakeUnit(const std::shared_ptr<engine::Node>& unit);
    /// Noise layers as scripts write them: an array of {X = {Frequency, Amplitude, Constant}, Y, Z}.
    static std::vector<vcam::TransformNoiseParams> NoiseLayersFromTable(const lua::LuaTable& layers);

    // --- blur, mirror and the camera components ------------------------------------------------
    static void SetCameraBlur(bool on, const std::shared_ptr<engine::Camera>& camera);
    /// Where SetCameraBlur goes: the UI layer's blur switch, installed by that layer.
    static inline std::function<void(bool)> uiBlurSwitch;
    static void FixBlurScreen(float x, float y, float radius, float startRadius);
    static void EnemyBlurScreen(const std::shared_ptr<engine::Node>& unit, float radius, float startRadius);
    static void AimBlurScreen(const std::shared_ptr<engine::Node>& transform, float radius, float startRadius);
    static void CloseBlurScreen();
    static std::shared_ptr<BattleCameraBehaviour> AddBattleCameraBehaviour(const std::shared_ptr<engine::Node>& node);
    static std::shared_ptr<BattleCameraBehaviour> GetBattleCameraBehaviour(const std::shared_ptr<engine::Node>& node);
    static std::shared_ptr<UnitCameraBehaviour> AddUnitCameraBehaviour(const std::shared_ptr<engine::Node>& node);
    static void SetSkillCameraEnabled(const std::shared_ptr<engine::Node>& node, bool enabled);
    static void SetCameraToSkill(const std::shared_ptr<engine::Node>& unitNode,
                                 const std::shared_ptr<pkg::TemplateAsset>& cameraTemplate);

    // --- visibility and viewport geometry -------------------------------------------------------
    static bool IsVisableInCamera(const std::shared_ptr<engine::Node>& transform);
    static bool IsVisibleInCameraByRay(const std::shared_ptr<engine::Node>& node);
    static bool IsInCameraCenter(float x, float y, float z, float rangeX, float rangeY, float offsetX,
                                 float offsetY, Vector2& overflow);
    static Vector3 ViewportOffsetToCameraWorldPosOffset(float viewX, float viewY, float targetX,
                                                        float targetY, float targetZ);

    static std::shared_ptr<engine::Camera> GetBaseCamera();
    static void SetBaseCamera(std::shared_ptr<engine::Camera> camera);

private:
    // Weak: the library never keeps a camera alive past its node.
    static inline std::weak_ptr<engine::Camera> s_baseCamera;
};

}  // namespace stalwyn
