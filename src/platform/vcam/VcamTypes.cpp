/*
 * Describes the rig's stage enum and components to the reflection registry under fixed names. The
 * classes are entered with engine::Component as their base, and some also list fields.
 */
#include "platform/vcam/VcamTypes.h"

#include <mutex>

#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/vcam/Brain.h"
#include "platform/vcam/Confiner.h"
#include "platform/vcam/FramingTransposer.h"
#include "platform/vcam/Impulse.h"
#include "platform/vcam/POV.h"
#include "platform/vcam/TargetGroup.h"
#include "platform/vcam/VirtualCamera.h"
#include "platform/vcam/VolumeSettings.h"

namespace stalwyn::vcam {

void RegisterVcamTypes() {
    static std::once_flag once;
    // call_once makes repeated and concurrent calls harmless to the registry: one call registers,
    // and others arriving meanwhile wait until it is done. If the lambda throws, the flag stays
    // unset and the next call starts again from the top.
    std::call_once(once, [] {
        reflect::Enum<Stage>("CameraRigCore.Stage")
            .Value("Body", Stage::Body)
            .Value("Aim", Stage::Aim)
            .Value("Noise", Stage::Noise)
            .Value("Finalize", Stage::Finalize);
        reflect::Class<CameraRigBrain>("CameraRigBrain").Base<engine::Component>();
        // The name string and the member pointer are separate, so renaming the member leaves the
        // registered name as it was.
        reflect::Class<CameraRigVirtualCamera>("CameraRigVirtualCamera")
            .Base<engine::Component>()
            .Field("m_Priority", &CameraRigVirtualCamera::m_Priority);
        reflect::Class<CameraRigFramingTransposer>("CameraRigFramingTransposer").Base<engine::Component>();
        // CameraRigPOV reaches engine::Component through CameraRigStage; the entry names the
        // component base directly, as the class in between is not registered here.
        reflect::Class<CameraRigPOV>("CameraRigPOV").Base<engine::Component>();
        reflect::Class<CameraRigTargetGroup>("CameraRigTargetGroup").Base<engine::Component>();
        reflect::Class<CameraRigImpulseSource>("CameraRigImpulseSource").Base<engine::Component>();
        reflect::Class<CameraRigImpulseListener>("CameraRigImpulseListener")
            .Base<engine::Component>()
            .Field("m_ChannelMask", &CameraRigImpulseListener::m_ChannelMask)
            .Field("m_Gain", &CameraRigImpulseListener::m_Gain);
        reflect::Class<CameraRigIndependentImpulseListener>("CameraRigIndependentImpulseListener")
            .Base<engine::Component>();
        reflect::Class<CameraRigConfiner>("CameraRigConfiner").Base<engine::Component>();
        reflect::Class<CameraRigVolumeSettings>("CameraRigVolumeSettings").Base<engine::Component>();
    });
}

}  // namespace stalwyn::vcam
