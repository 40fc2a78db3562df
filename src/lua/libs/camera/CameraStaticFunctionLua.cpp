// Script binding of the camera library and of the rig objects it hands out.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/battlecamera/BattleCameraBehaviour.h"
#include "lua/libs/battlecamera/UnitCameraBehaviour.h"
#include "lua/libs/camera/CameraBlurManager.h"
#include "lua/libs/camera/CameraStaticFunction.h"
#include "lua/libs/camera/CameraUtilityComponents.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Node.h"
#include "platform/lua/LuaClass.h"
#include "platform/pkg/handles/TemplateAsset.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/Noise.h"
#include "platform/vcam/TargetGroup.h"
#include "platform/vcam/VirtualCamera.h"

namespace stalwyn {

namespace {

using C = CameraStaticFunction;
using NodePtr = std::shared_ptr<engine::Node>;

// AddOverlayCameraToMainCamera is overloaded, and an overloaded name used as a template argument
// does not say which version is meant. These two wrappers give each version a name of its own, and
// both are then registered under the one script name.
void AddOverlayNode(const NodePtr& node) { C::AddOverlayCameraToMainCamera(node); }
void AddOverlayCamera(const std::shared_ptr<engine::Camera>& camera, int index) {
    C::AddOverlayCameraToMainCamera(camera, index);
}
// Turns the script's table into noise layers first, because CameraStaticFunction::ShakeScreen
// takes a vector of TransformNoiseParams and not a Lua table. The conversion is complete before
// the library is called, so if it throws, no shake is requested.
void ShakeScreen(float time, lua::LuaTable positionNoise) {
    C::ShakeScreen(time, C::NoiseLayersFromTable(positionNoise));
}
// Converts like ShakeScreen, but addresses one node. The unit is passed on unchanged, null
// included, so CameraStaticFunction::ShakeUnit decides what a null unit means.
void ShakeUnit(const NodePtr& unit, float time, lua::LuaTable positionNoise) {
    C::ShakeUnit(unit, time, C::NoiseLayersFromTable(positionNoise));
}

// Binds the rig objects that library functions return or accept, such as the virtual camera from
// GetVirtualCamera or the group SetTargetGroup takes. The virtual camera's properties are accessor
// pairs, so a script assignment runs the C++ setter.
void InstallRig(lua_State* L) {
    lua::LuaClass<vcam::CameraRigVirtualCamera>(L, "CameraRigVirtualCamera")
        .Base<engine::Component>()
        .Property<&vcam::CameraRigVirtualCamera::fieldOfView, &vcam::CameraRigVirtualCamera::setFieldOfView>("FieldOfView")
        .Property<&vcam::CameraRigVirtualCamera::Follow, &vcam::CameraRigVirtualCamera::SetFollow>("Follow")
        .Property<&vcam::CameraRigVirtualCamera::LookAt, &vcam::CameraRigVirtualCamera::SetLookAt>("LookAt");
    // UpdateMethod and IsBlending have a getter and no setter here: scripts read them but are
    // given no way to assign them through this table.
    lua::LuaClass<vcam::CameraRigBrain>(L, "CameraRigBrain")
        .Base<engine::Component>()
        .Property<&vcam::CameraRigBrain::updateMethod>("UpdateMethod")
        .Property<&vcam::CameraRigBrain::IsBlending>("IsBlending")
        .Method<&vcam::CameraRigBrain::ManualUpdate>("ManualUpdate");
    // MemberCount is bound with a getter only; on this object scripts change the membership
    // through AddMember and Clear.
    lua::LuaClass<vcam::CameraRigTargetGroup>(L, "CameraRigTargetGroup")
        .Base<engine::Component>()
        .Property<&vcam::CameraRigTargetGroup::memberCount>("MemberCount")
        .Method<&vcam::CameraRigTargetGroup::AddMember>("AddMember")
        .Method<&vcam::CameraRigTargetGroup::Clear>("Clear");
}

void InstallComponents(lua_State* L) {
    lua::LuaClass<CameraBlurManager>(L, "CameraBlurManager")
        .Base<engine::Component>()
        .Property<&CameraBlurManager::unit, &CameraBlurManager::setUnit>("unit")
        .Property<&CameraBlurManager::blurType, &CameraBlurManager::setBlurType>("blurType")
        .Property<&CameraBlurManager::aimTransform, &CameraBlurManager::setAimTransform>("aimTransform")
        .Method<&CameraBlurManager::SetBlurComponentPosition>("SetBlurComponentPosition")
        .Method<&CameraBlurManager::SetBlurComponentRadius>("SetBlurComponentRadius");
    // Distances itself is not bound, so scripts change it through these two methods. SetDis takes
    // a layer and a distance, and throws for a layer outside the array.
    lua::LuaClass<DistanceCullCfg>(L, "DistanceCullCfg")
        .Method<&DistanceCullCfg::FillMax>("FillMax")
        .Method<&DistanceCullCfg::SetDis>("SetDis");
    // The two SetDis methods differ: the one on the config edits a single layer's distance, while
    // this one takes no arguments and hands the whole config to the camera. To cull layer 8 at 50,
    // a script calls SetDis(8, 50) on cfg and then SetDis() on the setter. A script may also
    // assign cfg itself.
    lua::LuaClass<CameraDisCullSetter>(L, "CameraDisCullSetter")
        .Base<engine::Component>()
        .Field<&CameraDisCullSetter::cfg>("cfg")
        .Method<&CameraDisCullSetter::SetDis>("SetDis");
}

}  // namespace

// Installs the rig and component classes ahead of the library class whose functions deal in them.
// All three steps use the same Lua state.
void InstallCameraStaticFunctionLua(lua_State* L) {
    InstallRig(L);
    InstallComponents(L);
    // Scripts find each function by the string, not by the C++ name, so renaming a method leaves
    // scripts working as long as its string keeps the exact spelling, as in "CreatTargetGroup".
    // ShakeScreen and ShakeUnit must stay bound to the wrappers above, without the C:: prefix, or
    // the table conversion is bypassed. BaseCamera goes through SetBaseCamera into a weak pointer,
    // so assigning it does not keep the camera alive. ShowOriginalMainCamera has an empty body,
    // but its entry lets scripts call it.
    lua::LuaClass<C>(L, "CameraStaticFunction")
        .Property<&C::GetBaseCamera, &C::SetBaseCamera>("BaseCamera")
        .Function<&C::GetMainCamera>("GetMainCamera")
        .Function<&C::InitBaseCamera>("InitBaseCamera")
        .Function<&C::InitBaseCameraData>("InitBaseCameraData")
        .Function<&C::GetMainCameraSceneNode>("GetMainCameraSceneNode")
        .Function<&C::GetCamera>("GetCamera")
        .Function<&C::SwitchMainCamera>("SwitchMainCamera")
        .Function<&C::CopyCameraParams>("CopyCameraParams")
        .Function<&C::ShowOriginalMainCamera>("ShowOriginalMainCamera")
        .Function<&AddOverlayNode, &AddOverlayCamera>("AddOverlayCameraToMainCamera")
        .Function<&C::RemoveOverlayCameraToMainCamera>("RemoveOverlayCameraToMainCamera")
        .Function<&C::AddCameraCullingMaskLayers>("AddCameraCullingMaskLayers")
        .Function<&C::RemoveCameraCullingMaskLayers>("RemoveCameraCullingMaskLayers")
        .Function<&C::FilterMainCameraLayers>("FilterMainCameraLayers")
        .Function<&C::GetVirtualCamera>("GetVirtualCamera")
        .Function<&C::GetBrain>("GetBrain")
        .Function<&C::SetBrainBlendStyle>("SetBrainBlendStyle")
        .Function<&C::SetVirtualCameraFollowTarget>("SetVirtualCameraFollowTarget")
        .Function<&C::SetVirtualCameraLookAtTarget>("SetVirtualCameraLookAtTarget")
        .Function<&C::VirtualCameraAddFramingTransposer>("VirtualCameraAddFramingTransposer")
        .Function<&C::SetVirtualCameraFramingTransposerDistance>("SetVirtualCameraFramingTransposerDistance")
        .Function<&C::SetVirtualCameraFramingTransposerOffSet>("SetVirtualCameraFramingTransposerOffSet")
        .Function<&C::VirtualCameraAddPOV>("VirtualCameraAddPOV")
        .Function<&C::VirtualCameraRemovePOV>("VirtualCameraRemovePOV")
        .Function<&C::SetPovinputAxis>("SetPovinputAxis")
        .Function<&C::CreatTargetGroup>("CreatTargetGroup")
        .Function<&C::SetTargetGroup>("SetTargetGroup")
        .Function<&C::SetTargetGroupFramingTransposer>("SetTargetGroupFramingTransposer")
        .Function<&C::ManualUpdateBrain>("ManualUpdateBrain")
        .Function<&C::SetBrainManualUpdate>("SetBrainManualUpdate")
        .Function<&C::SetBrainSmartUpdate>("SetBrainSmartUpdate")
        .Function<&C::SetImpulseListenerEnabled>("SetImpulseListenerEnabled")
        .Function<&C::SetCameraFOV>("SetCameraFOV")
        .Function<&C::GetCameraFOV>("GetCameraFOV")
        .Function<&C::SetVCameraVolumeSwitch>("SetVCameraVolumeSwitch")
        .Function<&ShakeScreen>("ShakeScreen")
        .Function<&ShakeUnit>("ShakeUnit")
        .Function<&C::StopShakeUnit>("StopShakeUnit")
        .Function<&C::SetCameraBlur>("SetCameraBlur")
        .Function<&C::FixBlurScreen>("FixBlurScreen")
        .Function<&C::EnemyBlurScreen>("EnemyBlurScreen")
        .Function<&C::AimBlurScreen>("AimBlurScreen")
        .Function<&C::CloseBlurScreen>("CloseBlurScreen")
        .Function<&C::AddBattleCameraBehaviour>("AddBattleCameraBehaviour")
        .Function<&C::GetBattleCameraBehaviour>("GetBattleCameraBehaviour")
        .Function<&C::AddUnitCameraBehaviour>("AddUnitCameraBehaviour")
        .Function<&C::SetSkillCameraEnabled>("SetSkillCameraEnabled")
        .Function<&C::SetCameraToSkill>("SetCameraToSkill")
        .Function<&C::IsVisableInCamera>("IsVisableInCamera")
        .Function<&C::IsVisibleInCameraByRay>("IsVisibleInCameraByRay")
        .Function<&C::IsInCameraCenter>("IsInCameraCenter")
        .Function<&C::ViewportOffsetToCameraWorldPosOffset>("ViewportOffsetToCameraWorldPosOffset");
}

}  // namespace stalwyn
