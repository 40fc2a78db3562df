#pragma once
// The post-process volume extension of a virtual camera: a profile that applies while the camera
// is live. The brain shows it through a global volume on its own node, weighted by the camera's
// share of the current blend.
#include <memory>

#include "platform/render/volume/VolumeProfile.h"
#include "platform/vcam/RigStage.h"

namespace stalwyn::vcam {

class CameraRigVolumeSettings : public CameraRigExtension {
public:
    CameraRigVolumeSettings() : CameraRigExtension("CameraRigVolumeSettings") {}
    std::shared_ptr<render::VolumeProfile> m_Profile;
    float m_Priority = 1000.0f;

    void PostPipelineStageCallback(CameraRigVirtualCamera&, Stage, CameraState&, float) override {}
};

}  // namespace stalwyn::vcam
