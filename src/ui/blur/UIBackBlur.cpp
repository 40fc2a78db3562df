/*
 * Runs a back-blur component through its live phase, its freeze and the return to normal drawing.
 * The enabled count and the saved camera masks are shared by all instances, so the first enable,
 * the last disable and whichever instance freezes first act for the whole group. A saved mask is
 * present only while its camera is held back, and the methods rely on that to avoid saving or
 * restoring twice.
 */
#include "ui/blur/UIBackBlur.h"

#include "lua/libs/camera/CameraStaticFunction.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/display/DisplayObjectInfo.h"
#include "ui/UIManager.h"
#include "ui/blur/UIBlurManager.h"

namespace stalwyn {

namespace {
struct Statics {
    int enabled = 0;
    std::optional<int> mainMask, uiMask;
};
Statics& S() {
    static Statics s;
    return s;
}
// Gives 0 for a missing layer, so adding or removing the bit leaves a mask unchanged. Layer 5
// would give 32.
int UiBit() {
    const int layer = UIBlurManager::LayerUI();
    return layer >= 0 ? (1 << layer) : 0;
}
}  // namespace

int UIBackBlur::enabledCount() { return S().enabled; }
std::optional<int> UIBackBlur::savedMainCameraMask() { return S().mainMask; }
std::optional<int> UIBackBlur::savedUICameraMask() { return S().uiMask; }
void UIBackBlur::ResetStatics() { S() = Statics{}; }
void UIBackBlur::SwitchCameraBlur(bool on) { UIBlurManager::setIsOn(on); }

void UIBackBlur::OnEnable() {
    startCh = 1;
    if (mainCam.expired()) mainCam = CameraStaticFunction::GetMainCamera();
    UIBlurManager::setUseCachedRt(false);
    // Another instance may already have frozen the scene. The main camera must draw again first,
    // or the new blur would have no scene to work on.
    if (auto main = mainCam.lock(); main && S().mainMask) {
        main->cullingMask = *S().mainMask;
        S().mainMask.reset();
    }
    // Layer "UI" is drawn again at once; the next freeze saves the UI camera's mask anew.
    if (auto ui = UIManager::GetWidgetUICamera()) ui->cullingMask |= UiBit();
    S().uiMask.reset();
    // The link is kept so that OnDisable removes the same entry even if the display object is gone
    // by then.
    link_ = ui::DisplayObjectInfo::Of(displayObject.lock());
    UIBlurManager::AddWillBlurDisplayObjectInfo(link_);
    if (S().enabled++ == 0) UIBlurManager::setIsOn(true);
}

// Counts startCh 1, 2, 3: the first two calls only advance it and the third freezes the image. At
// 0 the method does nothing until the next OnEnable.
void UIBackBlur::LateUpdate() {
    if (startCh < 1) return;
    if (startCh == 1) UIBlurManager::setUseCachedRt(false);
    if (startCh < kFramesBeforeCache) {
        ++startCh;
        return;
    }
    startCh = 0;
    // Another instance has already frozen the image and saved the masks.
    if (UIBlurManager::UseCachedRt()) return;
    UIBlurManager::setUseCachedRt(true);
    // Saving only into an empty slot matters: a second save would store the 0 set here and lose
    // the real mask.
    if (auto main = mainCam.lock(); main && !S().mainMask) {
        S().mainMask = main->cullingMask;
        main->cullingMask = 0;
    }
    if (auto ui = UIManager::GetWidgetUICamera(); ui && !S().uiMask) {
        S().uiMask = ui->cullingMask;
        ui->cullingMask &= ~UiBit();
    }
}

void UIBackBlur::OnDisable() {
    UIBlurManager::RemoveWillBlurDisplayObjectInfo(link_);
    link_.reset();
    // The zero check keeps the count from going negative after ResetStatics. While other instances
    // remain enabled, cameras and blur stay as they are.
    if (S().enabled == 0 || --S().enabled > 0) return;
    UIBlurManager::setIsOn(false);
    if (auto main = mainCam.lock(); main && S().mainMask) {
        main->cullingMask = *S().mainMask;
        S().mainMask.reset();
    }
    // Layers the scripts added to the UI camera while the blur stood still stay on.
    if (auto ui = UIManager::GetWidgetUICamera(); ui && S().uiMask) {
        ui->cullingMask |= *S().uiMask;
        S().uiMask.reset();
    }
}

void RegisterUIBackBlurType() {
    reflect::Class<UIBackBlur>("UIBackBlur")
        .Base<engine::Component>()
        .Field("startCh", &UIBackBlur::startCh)
        .Field("isFrist", &UIBackBlur::isFrist)
        .Field("mainCam", &UIBackBlur::mainCam)
        .StaticMethod("SwitchCameraBlur", &UIBackBlur::SwitchCameraBlur);
}

}  // namespace stalwyn
