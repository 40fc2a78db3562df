#pragma once
// Small components that templates, scenes and the script libraries put on camera, effect and
// scene nodes; each says what it does and when it runs.
#include <array>
#include <memory>
#include <string>

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/ScriptableObject.h"
#include "platform/vcam/RigStage.h"

namespace stalwyn::pkg {
class AssetHandle;
}

namespace stalwyn {

namespace vcam {
class CameraRigBrain;
class CameraRigConfiner;
class CameraRigVirtualCamera;
}  // namespace vcam

/// A billboard that turns about the vertical axis only, towards the main camera, at most five
/// times a second (unscaled time) and only within mdis of it.
class FaceToCamera : public engine::Component {
public:
    FaceToCamera() : Component("FaceToCamera") {}
    std::weak_ptr<engine::Camera> maincamera;
    float time = 0.0f;
    int mdis = 50;

protected:
    void Start() override;
    void Update() override;
};

/// The node takes the main camera's world pose when enabled and late in every frame.
class FollowMainCamera : public engine::Component {
public:
    FollowMainCamera() : Component("FollowMainCamera") {}

protected:
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};

/// Touch view control: two fingers zoom the engine's main camera, one finger turns tourCamera
/// about the world up axis.
class TourCamera : public engine::Component {
public:
    TourCamera() : Component("TourCamera") {}
    std::weak_ptr<engine::Node> tourCamera;  // this node when not set
    float rotateSpeed = 90.0f;
    float fingerDisDelta = 0.0f;
    static constexpr float threshold = 1.5f;

protected:
    void Update() override;
};

/// A virtual-camera extension: after the chosen stage, moves the camera by a position offset
/// (turned into camera space when asked) and turns it by a rotation offset applied last.
class PyrrinCameraRigCameraOffset : public vcam::CameraRigExtension {
public:
    PyrrinCameraRigCameraOffset() : CameraRigExtension("PyrrinCameraRigCameraOffset") {}
    bool m_UseCameraSpace = true;
    Vector3 m_PosOffset{0.0f};
    Vector3 m_RotOffset{0.0f};  // Euler degrees
    vcam::Stage m_ApplyAfter = vcam::Stage::Noise;

    void PostPipelineStageCallback(vcam::CameraRigVirtualCamera& vcam, vcam::Stage stage,
                                   vcam::CameraState& state, float deltaTime) override;
};

/// While the confiner on its node displaces its virtual camera, the node takes the engine main
/// camera's position.
class CameraRigConfinerExtra : public engine::Component {
public:
    CameraRigConfinerExtra() : Component("CameraRigConfinerExtra") {}
    std::weak_ptr<vcam::CameraRigConfiner> cameraRigConfiner;
    std::weak_ptr<vcam::CameraRigVirtualCamera> cameraRig;

protected:
    void Start() override;
    void Update() override;
};

/// Runs one update of the brain on its node every frame.
class BrainManualUpdate : public engine::Component {
public:
    BrainManualUpdate() : Component("BrainManualUpdate") {}
    std::weak_ptr<vcam::CameraRigBrain> _cameraRigBrain;

protected:
    void Start() override;
    void Update() override;
};

/// Disables the camera on its node, and itself, DisableTime seconds (scaled) after being enabled.
class DisableCameraAfter : public engine::Component {
public:
    DisableCameraAfter() : Component("DisableCameraAfter") {}
    float DisableTime = 0.0f;
    float counter = 0.0f;
    std::weak_ptr<engine::Camera> cam;

protected:
    void Start() override;
    void OnEnable() override { counter = 0.0f; }
    void Update() override;
};

/// One cull distance per layer.
class DistanceCullCfg : public engine::ScriptableObject {
public:
    DistanceCullCfg() : ScriptableObject("DistanceCullCfg") {}
    std::array<float, 32> Distances{};
    void FillMax(float distance) { Distances.fill(distance); }
    /// Throws for a layer outside 0 to 31.
    void SetDis(int layer, float distance);
};

/// Gives the camera on its node the cull distances of cfg, measured spherically, when it starts.
/// Content names cfg by its location; the asset is loaded when the component wakes (a cfg the
/// scripts or the code gave it first is kept).
class CameraDisCullSetter : public engine::Component {
public:
    CameraDisCullSetter() : Component("CameraDisCullSetter") {}
    std::shared_ptr<DistanceCullCfg> cfg;
    std::string cfgLocation;
    void SetDis();

protected:
    void Awake() override;
    void Start() override { SetDis(); }
    void OnDestroy() override;

private:
    std::shared_ptr<pkg::AssetHandle> cfgHandle_;
};

}  // namespace stalwyn
