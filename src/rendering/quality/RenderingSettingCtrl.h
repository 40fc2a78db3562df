#pragma once
// A scene component that keeps the target frame rate in step with the engine's quality level
// (60 at level 4, else 30) and gives the scripts and the shadow-control track direct writes into
// the current pipeline asset: shadow distance, cascades, the main-light shadow-map size, the
// shadow projection adjustment and the UI colour format.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"

namespace stalwyn::rendering {

class RenderingSettingCtrl : public engine::Component {
public:
    RenderingSettingCtrl();
    ~RenderingSettingCtrl() override;

    int maxShadowResolution = 2048;  // declared limit; nothing applies it
    /// A label the scripts read and write.
    std::string CurrentState;
    bool bShadowProjectionCtrl = false;
    float ShadowProjectionScale = 1.0f;
    float ShadowProjectionHorizontalOffset = 0.0f;
    float ShadowProjectionVerticalOffset = 0.0f;

    /// The component created last, or null.
    static std::shared_ptr<RenderingSettingCtrl> GetInstance();
    static int getRateBy(int level) { return level == 4 ? 60 : 30; }
    void SetOnChip() {}
    void SetShadowProjectionCtrl(bool enable, float scale, float horizontalOffset, float verticalOffset);
    void SetRGBA32Mode(bool state);
    /// A negative distance means 14.
    void SetShadowDistance(float distance);
    /// A cascade count outside 1 to 4 raises std::invalid_argument before anything is written;
    /// a reset marks the defaults applied only when it wrote them.
    void SetShadowData(bool reset, float ratio1, float ratio2, float ratio3, float border, int cascadeCount);
    /// The power of two closest to the value (ties upwards; below 1 gives 1).
    void SetShadowResolution(int ShadowResolution);
    static int ClosestPowerOfTwo(int value);

    // What was remembered at creation.
    float cascadeBorder = 0.0f;
    Vector2 cascade3Split{0.0f};
    int shadowCascadeCount = 0;
    bool defaultFlag = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// False when there is no pipeline asset to write into.
    bool WriteShadowData(float ratio1, float ratio2, float ratio3, float border, int cascadeCount);
    uint64_t qualitySubscription_ = 0;
};

void RegisterRenderingSettingCtrlType();

}  // namespace stalwyn::rendering
