#pragma once
// A virtual camera: a priority, follow and look-at targets, a lens, and the stages that turn them
// into a camera state. The brain on a real camera picks the live one and copies its state.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/vcam/CameraState.h"
#include "platform/vcam/RigStage.h"

namespace stalwyn::vcam {

class CameraRigVirtualCamera : public engine::Component {
public:
    CameraRigVirtualCamera() : Component("CameraRigVirtualCamera") {}

    int m_Priority = 10;
    LensSettings m_Lens;
    float fieldOfView() const { return m_Lens.FieldOfView; }
    void setFieldOfView(float fov) { m_Lens.FieldOfView = fov; }

    std::shared_ptr<engine::Node> Follow() const { return follow_.lock(); }
    void SetFollow(const std::shared_ptr<engine::Node>& target) { follow_ = target; }
    std::shared_ptr<engine::Node> LookAt() const { return lookAt_.lock(); }
    void SetLookAt(const std::shared_ptr<engine::Node>& target) { lookAt_ = target; }

    /// The stage of type T on this camera, or null.
    template <class T>
    std::shared_ptr<T> GetStage() const {
        return node() ? node()->GetComponent<T>() : nullptr;
    }
    /// Adds a stage of type T, destroying the stage that held its slot before (if any).
    template <class T>
    std::shared_ptr<T> AddStage() {
        auto stage = std::make_shared<T>();
        DestroyStageAt(stage->stage());
        node()->AddComponent(stage);
        return stage;
    }
    /// Destroys the stage of type T at once; false when there was none.
    template <class T>
    bool DestroyStage() {
        auto stage = GetStage<T>();
        if (!stage) return false;
        engine::Object::DestroyImmediate(stage);
        return true;
    }
    /// The stage holding a slot, or null.
    std::shared_ptr<CameraRigStage> StageAt(Stage stage) const;
    void DestroyStageAt(Stage stage);

    /// A pipeline hook beside the extension components: called after every stage.
    using StageHook = std::function<void(CameraRigVirtualCamera&, Stage, CameraState&, float)>;
    int AddStageHook(StageHook hook);
    void RemoveStageHook(int id);

    /// Runs the pipeline for this frame and keeps the result as State(). The node takes the raw
    /// pose, so a camera without a body stage starts next frame where it ended.
    void UpdateCameraState(float deltaTime, float aspect);
    const CameraState& State() const { return state_; }
    /// Forgets damping history: the next update places the camera without damping.
    void PreviousStateIsValid(bool valid) { previousValid_ = valid; }
    bool previousStateIsValid() const { return previousValid_; }

    /// Enabled virtual cameras on active nodes, highest priority first; among equal priorities the
    /// one enabled last comes first.
    static std::vector<std::shared_ptr<CameraRigVirtualCamera>> ActiveCameras();
    /// The order number of the last enable (ties in priority go to the higher one).
    uint64_t activationOrder() const { return activationOrder_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InvokeExtensions(Stage stage, CameraState& state, float deltaTime);

    std::weak_ptr<engine::Node> follow_;
    std::weak_ptr<engine::Node> lookAt_;
    CameraState state_;
    bool previousValid_ = false;
    uint64_t activationOrder_ = 0;
    std::vector<std::pair<int, StageHook>> hooks_;
    int nextHook_ = 1;
};

}  // namespace stalwyn::vcam
