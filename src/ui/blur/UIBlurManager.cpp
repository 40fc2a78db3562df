/*
 * Decides which UI view owns the background blur and keeps the state shared with the blur pass.
 * SetBlur records requests and schedules an election for the next frame; the election picks the
 * live owner with the highest sorting order, switches the UIBackBlur components to match and then
 * sorts the views' children into a blurred and an unblurred layer. Separately, it works out the
 * crop region for 3D content in the UI and the corners of a blur that fills the physical screen.
 * State lives in one static object that Reset replaces.
 */
#include "ui/blur/UIBlurManager.h"

#include <algorithm>
#include <cmath>

#include "platform/math/LayerMask.h"
#include "platform/math/Mathf.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/device/Screen.h"
#include "platform/ui/display/DisplayObject.h"
#include "platform/ui/display/DisplayObjectInfo.h"
#include "platform/ui/display/Stage.h"
#include "platform/ui/display/UIContentScaler.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/object/GRoot.h"
#include "ui/UIManager.h"
#include "ui/blur/UIBackBlur.h"
#include "ui/blur/UiRoutines.h"

namespace stalwyn {

namespace {

struct BlurState {
    int32_t currentBlurOrder = UIBlurManager::kNoOwnerOrder;
    // Owners in the order they asked. The same owner can be listed more than once, and SetBlur
    // removes all its entries together.
    std::vector<std::weak_ptr<ui::GObject>> blurOrderStack;
    /// Owners taken off the list since the last election; it switches their back-blur off.
    std::vector<std::weak_ptr<ui::GObject>> removedOwners;
    std::vector<std::shared_ptr<ui::DisplayObjectInfo>> willBlur;
    bool isOn = false, useCachedRt = false, need3DInUI = false;
    Rect cachedCrop{};
    // Render targets of at least one pixel never match -1, so the first crop request is computed.
    int cachedRtWidth = -1, cachedRtHeight = -1;
    float cachedRootWidth = -1, cachedRootHeight = -1, cachedYScale = -1;
    std::shared_ptr<engine::RenderTexture> rt;
    std::shared_ptr<engine::RenderTargetHandle> rtHandle;
    // -2 means not looked up yet, which differs from the negative result for a missing layer.
    int layerUI = -2, layerNoBlurUI = -2;
};

BlurState& S() {
    static BlurState state;
    return state;
}

bool Approx(float a, float b) { return engine::Mathf::Approximately(a, b); }

// Accepts null. A true result also guarantees a display object, which ElectOwner and SetNoBlurUI
// use without checking again.
bool Alive(const std::shared_ptr<ui::GObject>& o) {
    return o && !o->isDisposed() && o->displayObject() && !o->displayObject()->isDisposed();
}

/// Root size in design units; false without a UI root.
bool RootSize(float& w, float& h) {
    if (!ui::GRoot::exists()) return false;
    auto root = ui::GRoot::inst();
    w = root->width();
    h = root->height();
    return true;
}

}  // namespace

int32_t UIBlurManager::_currentBlurOrder() { return S().currentBlurOrder; }
const std::vector<std::weak_ptr<ui::GObject>>& UIBlurManager::s_blurOrderStack() { return S().blurOrderStack; }
bool UIBlurManager::IsOn() { return S().isOn; }
void UIBlurManager::setIsOn(bool on) { S().isOn = on; }
bool UIBlurManager::UseCachedRt() { return S().useCachedRt; }
void UIBlurManager::setUseCachedRt(bool use) { S().useCachedRt = use; }
bool UIBlurManager::Need3DInUI() { return S().need3DInUI; }
void UIBlurManager::setNeed3DInUI(bool need) { S().need3DInUI = need; }
std::shared_ptr<engine::RenderTexture> UIBlurManager::RtFor3DInUI() { return S().rt; }
void UIBlurManager::setRtFor3DInUI(std::shared_ptr<engine::RenderTexture> t) { S().rt = std::move(t); }
std::shared_ptr<engine::RenderTargetHandle> UIBlurManager::RtHandleFor3DInUI() { return S().rtHandle; }
void UIBlurManager::setRtHandleFor3DInUI(std::shared_ptr<engine::RenderTargetHandle> h) { S().rtHandle = std::move(h); }

int UIBlurManager::LayerUI() {
    if (S().layerUI == -2) S().layerUI = engine::LayerMask::NameToLayer("UI");
    return S().layerUI;
}

// If the layer has no slot yet, takes the first unnamed one from 8 to 31: with 8 and 9 named and
// 10 free, it becomes 10. If none can be named, the negative result is kept and RefreshBlurLayer
// leaves the affected views on their layers.
int UIBlurManager::LayerNoBlurUI() {
    if (S().layerNoBlurUI == -2) {
        int layer = engine::LayerMask::NameToLayer("NoBlurUI");
        for (int i = 8; layer < 0 && i < 32; ++i)
            if (engine::LayerMask::LayerToName(i).empty() && engine::LayerMask::SetLayerName(i, "NoBlurUI")) layer = i;
        S().layerNoBlurUI = layer;
    }
    return S().layerNoBlurUI;
}

const std::vector<std::shared_ptr<ui::DisplayObjectInfo>>& UIBlurManager::WillBlurDisplayObjectInfoList() {
    return S().willBlur;
}

// Duplicates are accepted and RemoveWillBlurDisplayObjectInfo erases a single entry, so adds and
// removes have to be paired.
void UIBlurManager::AddWillBlurDisplayObjectInfo(const std::shared_ptr<ui::DisplayObjectInfo>& link) {
    if (link) S().willBlur.push_back(link);
}

void UIBlurManager::RemoveWillBlurDisplayObjectInfo(const std::shared_ptr<ui::DisplayObjectInfo>& link) {
    auto& list = S().willBlur;
    if (auto it = std::find(list.begin(), list.end(), link); it != list.end()) list.erase(it);
}

// Changes the lists at once but leaves the components and layers to the election. Disabling the
// last owner turns the blur flag off immediately, while that owner's back-blur is switched off a
// frame later.
void UIBlurManager::SetBlur(bool enable, const std::shared_ptr<ui::GObject>& owner) {
    if (!owner) return;
    auto& stack = S().blurOrderStack;
    if (enable) {
        S().isOn = true;
        stack.push_back(owner);
    } else {
        // Highest index first, so each erase leaves the indexes still to visit in place.
        for (int i : FindAllIndexes(stack, owner)) stack.erase(stack.begin() + i);
        S().removedOwners.push_back(owner);
        if (stack.empty()) S().isOn = false;
    }
    UiRoutines::Start(OnBlurChange());
}

engine::Routine UIBlurManager::OnBlurChange() {
    // Waiting a frame lets the election see all requests made in the current one, not just the
    // first.
    co_await engine::NextFrame{};
    ElectOwner();
}

void UIBlurManager::ElectOwner() {
    auto& stack = S().blurOrderStack;
    // After this, lock() and displayObject() can be used below without null checks.
    std::erase_if(stack, [](const std::weak_ptr<ui::GObject>& w) { return !Alive(w.lock()); });
    std::shared_ptr<ui::GObject> elected;
    int32_t best = 0;
    for (const auto& w : stack) {
        auto owner = w.lock();
        const int32_t order = owner->displayObject()->effectiveSortingOrder();
        // The strict comparison keeps the earlier request on a tie: orders 10, 30, 30 elect the
        // second entry. Testing for no elected owner first lets a negative order win too, although
        // best starts at 0.
        if (!elected || order > best) elected = owner, best = order;
    }
    if (elected) {
        S().currentBlurOrder = best;
        // The new owner is switched on before the others go off, so when the blur moves between
        // views UIBackBlur's enabled count does not drop to zero in between.
        SetNoBlurUI(elected, true);
    } else {
        S().currentBlurOrder = kNoOwnerOrder;
    }
    for (const auto& w : stack)
        if (auto owner = w.lock(); owner != elected) SetNoBlurUI(owner, false);
    // Owners taken off the list leave no back-blur behind, unless they asked again since.
    for (const auto& w : std::exchange(S().removedOwners, {})) {
        auto owner = w.lock();
        if (!Alive(owner) || owner == elected) continue;
        if (std::none_of(stack.begin(), stack.end(), [&](const auto& s) { return s.lock() == owner; }))
            SetNoBlurUI(owner, false);
    }
    // Has to follow the election, because it compares against currentBlurOrder.
    RefreshBlurLayer();
}

void UIBlurManager::SetNoBlurUI(const std::shared_ptr<ui::GObject>& owner, bool isBlur) {
    if (!Alive(owner)) return;
    const auto& display = owner->displayObject();
    // Switching off uses nodeIfAny, so no node is created just to find that there is nothing to
    // disable.
    auto node = isBlur ? display->node() : display->nodeIfAny();
    if (!node || !node->IsAlive()) return;
    auto blur = node->GetComponent<UIBackBlur>();
    if (isBlur) {
        if (!blur) {
            blur = std::make_shared<UIBackBlur>();
            // Set before the component is added, because UIBackBlur::OnEnable takes its link from
            // this object.
            blur->displayObject = display;
            node->AddComponent(blur);
        } else if (blur->enabled()) {
            // Turning it off and on restarts the live frames, so the blurred image is taken anew
            // for the current scene.
            blur->setEnabled(false);
            blur->setEnabled(true);
        } else {
            blur->setEnabled(true);
        }
    } else if (blur && blur->enabled()) {
        blur->setEnabled(false);
    }
}

// Children below the owner's order go to layer "UI", those at or above it to "NoBlurUI". With the
// owner at 20, a child at 10 is blurred, while those at 20 and 30 stay sharp.
void UIBlurManager::RefreshBlurLayer() {
    if (!ui::GRoot::exists()) return;
    auto root = ui::GRoot::inst();
    const int32_t current = S().currentBlurOrder;
    const int layerUI = LayerUI(), layerNoBlur = LayerNoBlurUI();
    // Copies: SetLayer runs no UI code, but a view may be disposed by whoever observes layers.
    const auto views = root->children();
    for (const auto& view : views) {
        // The view named "3dLayer" keeps whatever layers its children have.
        if (!view || view->name == "3dLayer") continue;
        auto component = std::dynamic_pointer_cast<ui::GComponent>(view);
        if (!component) continue;
        const auto children = component->children();
        for (const auto& child : children) {
            if (!child || !child->displayObject() || child->displayObject()->isDisposed()) continue;
            const auto& display = child->displayObject();
            const int32_t order = display->effectiveSortingOrder();
            const int layer = order < current ? layerUI : layerNoBlur;
            if (layer >= 0) UIManager::SetLayer(display->node(), layer);
        }
    }
}

// Returns the part of the render target left after cutting the margins around the visible UI, in
// pixels. A target without size gives a 1 by 1 rectangle, and a root without size gives the whole
// target; neither result is cached.
Rect UIBlurManager::GetOrBuild3DInUICropRegion(int rtW, int rtH) {
    if (rtW < 1 || rtH < 1) return Rect{0, 0, 1, 1};
    float W = static_cast<float>(rtW), H = static_cast<float>(rtH);
    // Without a UI root, W and H keep the target's own size, so one unit equals one pixel.
    RootSize(W, H);
    const float fw = static_cast<float>(rtW), fh = static_cast<float>(rtH);
    if (Approx(W, 0) || Approx(H, 0)) return Rect{0, 0, fw, fh};
    const float yScale = ui::UIContentScaler::yScale;
    auto& s = S();
    // Compares each input that can change between calls, so a resize or a new scale rebuilds the
    // crop.
    if (rtW == s.cachedRtWidth && rtH == s.cachedRtHeight && Approx(W, s.cachedRootWidth) &&
        Approx(H, s.cachedRootHeight) && Approx(yScale, s.cachedYScale))
        return s.cachedCrop;
    const bool full = Approx(yScale, 1.0f);
    // At full scale only width beyond MaxDesignWidth is cut, half on each side: 200 units too wide
    // gives 100 per side.
    const float sideUnits = full && W > UIManager::MaxDesignWidth ? (W - UIManager::MaxDesignWidth) * 0.5f : 0.0f;
    const float mx = std::clamp(sideUnits * fw / W, 0.0f, fw / 2.0f);
    // Otherwise the bars lie above and below. With root height 1000, yScale 0.8 and a target 500
    // pixels high, 100 units become 50 pixels, leaving 400. The clamp turns a negative margin,
    // from a scale above 1, into 0.
    const float topUnits = full ? 0.0f : H * (1.0f - yScale) * 0.5f;
    const float my = std::clamp(topUnits * fh / H, 0.0f, fh / 2.0f);
    const float cw = fw - 2.0f * mx, ch = fh - 2.0f * my;
    const Rect crop = cw <= 1.0f || ch <= 1.0f ? Rect{0, 0, fw, fh} : Rect{mx, my, cw, ch};
    s.cachedCrop = crop;
    s.cachedRtWidth = rtW;
    s.cachedRtHeight = rtH;
    s.cachedRootWidth = W;
    s.cachedRootHeight = H;
    s.cachedYScale = yScale;
    return crop;
}

// Applies only to an object that covers the visible area to within 2 units; otherwise it returns
// false and leaves the vertices untouched. The first four entries become bottom left, top left,
// top right and bottom right.
bool UIBlurManager::TryGetPhysicalFullScreenBlurVertices(const ui::DisplayObject* object, std::vector<Vector3>* vertices) {
    if (!object || !vertices || vertices->size() < 4 || !ui::GRoot::exists()) return false;
    auto root = ui::GRoot::inst();
    const float W = root->width(), H = root->height();
    if (Approx(W, 0) || Approx(H, 0)) return false;
    const float yScale = ui::UIContentScaler::yScale;
    const bool full = Approx(yScale, 1.0f);
    // With height 1000 and yScale 0.8 the visible height is 800, so an object 798 high still
    // qualifies.
    const float visibleHeight = full ? H : H * yScale;
    const float requiredWidth = full && W > UIManager::MaxDesignWidth ? UIManager::MaxDesignWidth - 2.0f : W - 2.0f;
    if (object->width() < requiredWidth || object->height() < visibleHeight - 2.0f) return false;
    float s = root->contentScaleFactor();
    // Written as a negated test so that NaN also falls back to 1.
    if (!(s > 0.0f)) s = 1.0f;
    const Vector2 safe = ui::Stage::inst().GetCustomSafeAreaInfo();
    const float screenW = static_cast<float>(engine::Screen::width());
    const float screenH = static_cast<float>(engine::Screen::height());
    // Margins outside the safe area, converted from pixels to root units: a screen 2400 wide with
    // a safe width of 2200 and scale 2 gives 50 units per side.
    const float l = std::max(0.0f, (screenW - safe.x) * 0.5f) / s;
    const float m = std::max(0.0f, (screenH - safe.y) * 0.5f) / s;
    auto node = root->displayObject()->node();
    // Root-local y grows downwards; its node's y grows upwards.
    auto world = [&](float x, float y) { return node->TransformPoint(Vector3(x, -y, 0.0f)); };
    (*vertices)[0] = world(-l, H + m);
    (*vertices)[1] = world(-l, -m);
    (*vertices)[2] = world(W + l, -m);
    (*vertices)[3] = world(W + l, H + m);
    return true;
}

// The pointers are cleared after the release, so a second call returns early.
void UIBlurManager::Release3DRtForUI() {
    auto& s = S();
    if (!s.rt) return;
    s.rt->Release();
    if (s.rtHandle) s.rtHandle->Release();
    s.rt.reset();
    s.rtHandle.reset();
}

// Also forgets the cached layer numbers, so they are looked up again. Where the texture is to be
// released explicitly, Release3DRtForUI has to run first, because the pointers are dropped here.
void UIBlurManager::Reset() { S() = BlurState{}; }

}  // namespace stalwyn
