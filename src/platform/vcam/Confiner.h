#pragma once
// An extension of a virtual camera that keeps the camera inside a box: after the body stage the
// position is pulled back into m_BoundingVolume, and the camera counts as displaced that frame.
#include <map>

#include "platform/render/Bounds.h"
#include "platform/vcam/RigStage.h"

namespace stalwyn::vcam {

class CameraRigConfiner : public CameraRigExtension {
public:
    CameraRigConfiner() : CameraRigExtension("CameraRigConfiner") {}
    render::Bounds m_BoundingVolume{Vector3(0.0f), Vector3(INFINITY)};

    void PostPipelineStageCallback(CameraRigVirtualCamera& vcam, Stage stage, CameraState& state,
                                   float deltaTime) override;
    /// True when the last update of that virtual camera had to move it back inside.
    bool CameraWasDisplaced(const CameraRigVirtualCamera& vcam) const;

private:
    std::map<const CameraRigVirtualCamera*, bool> displaced_;
};

}  // namespace stalwyn::vcam
