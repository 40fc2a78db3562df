#pragma once
// UIBackBlur: the blurred 3D background behind a UI view, switched by the blur owner election.
// While enabled it keeps its view's link in UIBlurManager's will-blur list; the first enabled one
// turns UI blur on and the last one off. Three frames after enabling, once the blur pass has had
// time to blur the scene, it lets the pass reuse that image and stops drawing what lies behind:
// the main camera draws nothing and the UI camera leaves out layer "UI"; disabling the last one
// gives both cameras their masks back.
#include <memory>
#include <optional>

#include "platform/engine/Component.h"

namespace stalwyn::engine {
class Camera;
}
namespace stalwyn::ui {
class DisplayObject;
class DisplayObjectInfo;
}  // namespace stalwyn::ui

namespace stalwyn {

class UIBackBlur : public engine::Component {
public:
    static constexpr int kFramesBeforeCache = 3;

    UIBackBlur() : Component("UIBackBlur") {}

    /// The view's display object; its link goes into the will-blur list.
    std::weak_ptr<ui::DisplayObject> displayObject;
    /// The frame step after enabling: 1 to kFramesBeforeCache while the blur is live, 0 once it
    /// froze (or before the first enable).
    int startCh = 0;
    /// Kept for content; nothing reads it.
    bool isFrist = false;
    /// The camera that stops drawing while the blur stands still; the main camera when the
    /// component is enabled without one.
    std::weak_ptr<engine::Camera> mainCam;

    /// Enabled back-blur components right now.
    static int enabledCount();
    /// Masks saved while the cached image stands in for the scene.
    static std::optional<int> savedMainCameraMask();
    static std::optional<int> savedUICameraMask();
    static void ResetStatics();

    /// Switches UI blur on or off directly, without touching the masks or the will-blur list.
    static void SwitchCameraBlur(bool on);

protected:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    std::shared_ptr<ui::DisplayObjectInfo> link_;
};

/// Registers UIBackBlur for content: `startCh`, `isFrist` and `mainCam`.
void RegisterUIBackBlurType();

}  // namespace stalwyn
