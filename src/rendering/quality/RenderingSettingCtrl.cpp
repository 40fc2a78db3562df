/*
 * Ties the target frame rate to the quality level while enabled and passes callers' shadow and UI
 * settings on to the pipeline asset. Awake publishes the component as the shared instance and
 * copies the asset's cascade values, whose border and three-cascade split a later reset in
 * SetShadowData uses. OnEnable and OnDisable bracket the quality subscription. The setters fetch
 * the current asset on each call instead of keeping it, so they follow a change of asset and write
 * nothing when there is none.
 */
#include "rendering/quality/RenderingSettingCtrl.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/text/Format.h"
#include "platform/render/pipeline/QualitySettings.h"

namespace stalwyn::rendering {

using render::GraphicsSettings;
using render::QualitySettings;

namespace {
// Does not own the component: it points to the one that woke last, and that one clears it in
// OnDestroy or the destructor.
RenderingSettingCtrl* g_instance = nullptr;
}

RenderingSettingCtrl::RenderingSettingCtrl() : Component("RenderingSettingCtrl") {}

RenderingSettingCtrl::~RenderingSettingCtrl() {
    if (qualitySubscription_) QualitySettings::RemoveLevelChanged(qualitySubscription_);
    // A newer component may have taken the slot since, so only its current holder may empty it.
    if (g_instance == this) g_instance = nullptr;
}

std::shared_ptr<RenderingSettingCtrl> RenderingSettingCtrl::GetInstance() {
    // shared_from_this needs a component already owned by a shared_ptr.
    return g_instance ? std::static_pointer_cast<RenderingSettingCtrl>(g_instance->shared_from_this()) : nullptr;
}

void RenderingSettingCtrl::Awake() {
    g_instance = this;
    if (auto asset = GraphicsSettings::currentRenderPipeline()) {
        cascadeBorder = asset->cascadeBorder;
        cascade3Split = {asset->cascade3Split[0], asset->cascade3Split[1]};
        shadowCascadeCount = asset->shadowCascadeCount;
    }
}

void RenderingSettingCtrl::OnEnable() {
    // Applied at once, because the handler below acts only when the level changes.
    engine::Application::SetTargetFrameRate(getRateBy(QualitySettings::GetQualityLevel()));
    // An id of 0 stands for no subscription, so enabling twice adds no second handler. The handler
    // captures nothing and therefore touches no component.
    if (!qualitySubscription_)
        qualitySubscription_ = QualitySettings::AddLevelChanged(
            [](int, int current) { engine::Application::SetTargetFrameRate(getRateBy(current)); });
}

void RenderingSettingCtrl::OnDisable() {
    if (qualitySubscription_) QualitySettings::RemoveLevelChanged(qualitySubscription_);
    qualitySubscription_ = 0;
}

void RenderingSettingCtrl::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void RenderingSettingCtrl::SetShadowProjectionCtrl(bool enable, float scale, float horizontalOffset, float verticalOffset) {
    auto asset = GraphicsSettings::currentRenderPipeline();
    if (!asset) return;
    asset->m_ShadowProjectionScale = scale;
    asset->m_ShadowProjectionHorizontalOffset = horizontalOffset;
    asset->m_ShadowProjectionVerticalOffset = verticalOffset;
    asset->m_bShadowProjectionCtrl = enable;
}

void RenderingSettingCtrl::SetRGBA32Mode(bool state) {
    if (auto asset = GraphicsSettings::currentRenderPipeline()) asset->m_UIRGBA8 = state;
}

void RenderingSettingCtrl::SetShadowDistance(float distance) {
    // Replaced before the write, so the log shows the distance used: -1 is stored and logged as
    // 14, while 0 stays 0.
    if (distance < 0.0f) distance = 14.0f;
    if (auto asset = GraphicsSettings::currentRenderPipeline()) asset->shadowDistance = std::max(0.0f, distance);
    engine::Console::Log(text::Format("set shadow distance {0}", distance));
}

void RenderingSettingCtrl::SetShadowData(bool reset, float ratio1, float ratio2, float ratio3, float border, int cascadeCount) {
    // The pipeline takes 1 to 4 cascades; any other count is refused before anything is written
    // or marked.
    if (cascadeCount < 1 || cascadeCount > 4)
        throw std::invalid_argument("shadow cascade count must be 1 to 4, not " + std::to_string(cascadeCount));
    // A reset ignores the ratio and border arguments in favour of the remembered ones, but still
    // takes cascadeCount from the caller. Once it has succeeded, further resets return early until
    // a call with reset false clears the flag.
    if (reset) {
        if (defaultFlag) return;
        // Marked only once the remembered data is in the asset.
        defaultFlag = WriteShadowData(cascade3Split.x, cascade3Split.y, 0.0f, cascadeBorder, cascadeCount);
    } else {
        WriteShadowData(ratio1, ratio2, ratio3, border, cascadeCount);
        defaultFlag = false;
    }
}

bool RenderingSettingCtrl::WriteShadowData(float ratio1, float ratio2, float ratio3, float border, int cascadeCount) {
    auto asset = GraphicsSettings::currentRenderPipeline();
    if (!asset) return false;
    asset->shadowCascadeCount = cascadeCount;
    // A border of exactly -1 keeps the one the asset already has.
    if (border != -1.0f) asset->cascadeBorder = border;
    // Only the split that belongs to the count is touched: with 3, ratio1 and ratio2 are written
    // and ratio3 is ignored; with 1 there is nothing to split.
    switch (cascadeCount) {
        case 2: asset->cascade2Split = ratio1; break;
        case 3: asset->cascade3Split[0] = ratio1; asset->cascade3Split[1] = ratio2; break;
        case 4:
            asset->cascade4Split[0] = ratio1;
            asset->cascade4Split[1] = ratio2;
            asset->cascade4Split[2] = ratio3;
            break;
        default: break;
    }
    return true;
}

// Finds the largest power not above the value, then compares the distances to it and to the next
// one. For 1500 these are 1024 and 2048, at 476 and 548, so 1024 wins; 1536 is a tie and gives
// 2048.
int RenderingSettingCtrl::ClosestPowerOfTwo(int value) {
    if (value <= 1) return 1;
    int lower = 1;
    while (lower <= value / 2) lower *= 2;
    if (lower == value) return value;
    // Doubling 2^30 would overflow a 32-bit int, hence the 64-bit step; the result never exceeds
    // 2^30.
    int64_t upper = int64_t(lower) * 2;
    if (upper > (1 << 30)) return lower;
    return (value - lower) < (upper - value) ? lower : int(upper);
}

void RenderingSettingCtrl::SetShadowResolution(int ShadowResolution) {
    if (auto asset = GraphicsSettings::currentRenderPipeline())
        asset->mainLightShadowmapResolution = ClosestPowerOfTwo(ShadowResolution);
}

void RegisterRenderingSettingCtrlType() {
    // The static initialiser runs once, so repeated calls register nothing again.
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<RenderingSettingCtrl>("RenderingSettingCtrl")
            .Base<engine::Component>()
            .Field("maxShadowResolution", &RenderingSettingCtrl::maxShadowResolution)
            .Field("CurrentState", &RenderingSettingCtrl::CurrentState)
            // The editor's shadow-projection values; the operation takes its own arguments.
            .Field("bShadowProjectionCtrl", &RenderingSettingCtrl::bShadowProjectionCtrl)
            .Field("ShadowProjectionScale", &RenderingSettingCtrl::ShadowProjectionScale)
            .Field("ShadowProjectionHorizontalOffset", &RenderingSettingCtrl::ShadowProjectionHorizontalOffset)
            .Field("ShadowProjectionVerticalOffset", &RenderingSettingCtrl::ShadowProjectionVerticalOffset);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
