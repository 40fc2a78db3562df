#pragma once
// The brain on a real camera: each update it takes the highest-priority active virtual camera as
// the live one, blends to it from the previous one with the default blend, and gives its camera
// node the resulting pose and its camera the lens. It runs in the late update (smart and late
// update), in the fixed step (fixed update), or only when asked (manual update).
#include <memory>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/vcam/Blend.h"
#include "platform/vcam/CameraState.h"

namespace stalwyn::render {
class Volume;
}

namespace stalwyn::vcam {

class CameraRigVirtualCamera;

class CameraRigBrain : public engine::Component {
public:
    enum class UpdateMethod { FixedUpdate = 0, LateUpdate = 1, SmartUpdate = 2, ManualUpdate = 3 };

    CameraRigBrain() : Component("CameraRigBrain") {}

    BlendDefinition m_DefaultBlend;
    UpdateMethod m_UpdateMethod = UpdateMethod::SmartUpdate;
    bool m_IgnoreTimeScale = false;
    int updateMethod() const { return static_cast<int>(m_UpdateMethod); }

    /// One update now, with this frame's (scaled unless ignoring the time scale) frame time.
    void ManualUpdate();
    /// One update of deltaTime seconds.
    void UpdateBrain(float deltaTime);

    std::shared_ptr<CameraRigVirtualCamera> ActiveVirtualCamera() const { return live_.lock(); }
    bool IsBlending() const { return blend_.has_value(); }
    /// The incoming camera's weight in the running blend (1 when not blending).
    float BlendWeight() const { return blendWeight_; }
    const CameraState& CurrentState() const { return output_; }

protected:
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void Apply(const CameraState& state);
    void ApplyVolume(const CameraRigVirtualCamera* live, float weight);

    struct Blend {
        std::weak_ptr<CameraRigVirtualCamera> from;
        CameraState fromState;  // the outgoing pose, kept when that camera goes away
        BlendDefinition definition;
        float elapsed = 0.0f;
    };
    std::weak_ptr<CameraRigVirtualCamera> live_;
    std::optional<Blend> blend_;
    float blendWeight_ = 1.0f;
    CameraState output_;
    bool hasOutput_ = false;
    std::weak_ptr<render::Volume> volume_;
};

}  // namespace stalwyn::vcam
