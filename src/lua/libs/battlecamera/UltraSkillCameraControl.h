#pragma once
// A skill camera from skill content: while open it is the first overlay camera of the base camera,
// renders the layers it takes over from the main camera, and keeps the main camera's pose and
// lens. AutoOverlayCameraControl keeps its camera first in the base camera's overlay stack while
// enabled, optionally copying the main camera's pose and lens each frame.
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/pipeline/Camera.h"
#include "platform/engine/Component.h"

namespace stalwyn {

class UltraSkillCameraControl : public engine::Component {
public:
    UltraSkillCameraControl() : Component("UltraSkillCameraControl") {}

    std::shared_ptr<engine::Camera> _ultraCamera;
    int _ultraCameraLayerMask = 0;

    void OpenSkillCamera();
    void CloseSkillCamera();
    bool IsOtherExistUltraCamera() const;
    std::shared_ptr<engine::Camera> mainCamera() const { return _mainCamera.lock(); }

    /// The open calls of every skill camera, one entry per call.
    static size_t OpenCount();
    /// Whether the post-processing quality switch is on; the rendering layer installs it.
    static inline std::function<bool()> postProcessingSwitch;
    /// The component name of the scene's lens flare.
    static constexpr const char* kLensFlareName = "LensFlareComponentSRP";

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::weak_ptr<engine::Camera> _mainCamera;
    std::weak_ptr<engine::Component> lensFlareComponentSRP;
};

class AutoOverlayCameraControl : public engine::Component {
public:
    AutoOverlayCameraControl() : Component("AutoOverlayCameraControl") {}

    bool isFollowMain = false;
    bool isFollowMainAttrs = false;
    std::shared_ptr<engine::Camera> overlayCamera;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::weak_ptr<engine::Camera> _mainCamera;
};

/// Copies the main camera's world pose and local scale, and with `lens` its field of view and
/// clip planes.
void FollowCamera(engine::Camera& follower, const engine::Camera& main, bool lens);

}  // namespace stalwyn
