/*
 * Describes the camera components to the reflection registry, giving each a name, a base class
 * and, where it has any, the fields that can be filled from data. The field strings are the keys
 * for that data, so they must stay in step with it even if a C++ member is renamed.
 */
#include "lua/libs/camera/CameraTypes.h"

#include <mutex>

#include "lua/libs/battlecamera/BattleCameraBehaviour.h"
#include "lua/libs/battlecamera/UltraSkillCameraControl.h"
#include "lua/libs/battlecamera/UnitCameraBehaviour.h"
#include "lua/libs/camera/CameraBlurManager.h"
#include "lua/libs/camera/CameraUtilityComponents.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/vcam/VcamTypes.h"

namespace stalwyn {

void RegisterCameraTypes() {
    // The flag is shared by all calls, so repeated calls register nothing twice and concurrent
    // callers wait until the first has finished. If the lambda throws, the flag stays unset and
    // the next call runs it again from the top.
    static std::once_flag once;
    std::call_once(once, [] {
        vcam::RegisterVcamTypes();
        using engine::Component;
        reflect::Class<BattleCameraBehaviour>("BattleCameraBehaviour").Base<Component>();
        reflect::Class<UnitCameraBehaviour>("UnitCameraBehaviour").Base<Component>();
        reflect::Class<UltraSkillCameraControl>("UltraSkillCameraControl")
            .Base<Component>()
            .Field("_ultraCamera", &UltraSkillCameraControl::_ultraCamera)
            .Field("_ultraCameraLayerMask", &UltraSkillCameraControl::_ultraCameraLayerMask);
        reflect::Class<AutoOverlayCameraControl>("AutoOverlayCameraControl")
            .Base<Component>()
            .Field("isFollowMain", &AutoOverlayCameraControl::isFollowMain)
            .Field("isFollowMainAttrs", &AutoOverlayCameraControl::isFollowMainAttrs)
            .Field("overlayCamera", &AutoOverlayCameraControl::overlayCamera);
        reflect::Class<CameraBlurManager>("CameraBlurManager").Base<Component>();
        // Only mdis is exposed; the timer and the cached camera are runtime state that the
        // component fills itself.
        reflect::Class<FaceToCamera>("FaceToCamera").Base<Component>().Field("mdis", &FaceToCamera::mdis);
        reflect::Class<FollowMainCamera>("FollowMainCamera").Base<Component>();
        reflect::Class<TourCamera>("TourCamera")
            .Base<Component>()
            .Field("tourCamera", &TourCamera::tourCamera)
            .Field("rotateSpeed", &TourCamera::rotateSpeed);
        reflect::Class<PyrrinCameraRigCameraOffset>("PyrrinCameraRigCameraOffset")
            .Base<Component>()
            .Field("m_UseCameraSpace", &PyrrinCameraRigCameraOffset::m_UseCameraSpace)
            .Field("m_PosOffset", &PyrrinCameraRigCameraOffset::m_PosOffset)
            .Field("m_RotOffset", &PyrrinCameraRigCameraOffset::m_RotOffset)
            .Field("m_ApplyAfter", &PyrrinCameraRigCameraOffset::m_ApplyAfter);
        reflect::Class<CameraRigConfinerExtra>("CameraRigConfinerExtra").Base<Component>();
        reflect::Class<BrainManualUpdate>("BrainManualUpdate").Base<Component>();
        reflect::Class<DisableCameraAfter>("DisableCameraAfter")
            .Base<Component>()
            .Field("DisableTime", &DisableCameraAfter::DisableTime);
        // Derives from ScriptableObject, not Component: it is an asset that CameraDisCullSetter
        // loads, not something placed on a node.
        reflect::Class<DistanceCullCfg>("DistanceCullCfg")
            .Base<engine::ScriptableObject>()
            .Field("Distances", &DistanceCullCfg::Distances);
        // Here the key "cfg" fills cfgLocation, the asset's location, which Awake later resolves
        // into the cfg pointer. In the script binding "cfg" means the loaded object instead.
        reflect::Class<CameraDisCullSetter>("CameraDisCullSetter")
            .Base<Component>()
            .Field("cfg", &CameraDisCullSetter::cfgLocation);
    });
}

}  // namespace stalwyn
