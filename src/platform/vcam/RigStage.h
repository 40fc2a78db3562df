#pragma once
// The pipeline of a virtual camera: the body stage places the camera, the aim stage turns it,
// then the noise and finalize steps. A stage is a component on the virtual camera's node (at most
// one per slot); an extension is a component there too and is called after every stage.
#include "platform/engine/Component.h"
#include "platform/vcam/CameraState.h"

namespace stalwyn::vcam {

class CameraRigVirtualCamera;

enum class Stage { Body = 0, Aim = 1, Noise = 2, Finalize = 3 };

class CameraRigStage : public engine::Component {
public:
    virtual Stage stage() const = 0;
    /// Changes the state for this frame; deltaTime < 0 means "no history": no damping.
    virtual void MutateCameraState(CameraRigVirtualCamera& vcam, CameraState& state,
                                   float deltaTime) = 0;

protected:
    explicit CameraRigStage(std::string name) : Component(std::move(name)) {}
};

class CameraRigExtension : public engine::Component {
public:
    /// Called after each stage of each update of a virtual camera on this node.
    virtual void PostPipelineStageCallback(CameraRigVirtualCamera& vcam, Stage stage,
                                           CameraState& state, float deltaTime) = 0;

protected:
    explicit CameraRigExtension(std::string name) : Component(std::move(name)) {}
};

/// Fraction-based damping: the part of `initial` covered after deltaTime when 99 % of it is covered
/// after dampTime. No damping (all of it) for dampTime <= 0 or a negative deltaTime.
float Damp(float initial, float dampTime, float deltaTime);

}  // namespace stalwyn::vcam
