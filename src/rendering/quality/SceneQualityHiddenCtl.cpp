/*
 * Shows or hides three lists of nodes according to the quality level. OnEnable applies the current
 * level and then subscribes, so that Apply runs again on each change until OnDisable or the
 * destructor unsubscribes. The registration at the end also covers the shadow configuration types.
 */
#include "rendering/quality/SceneQualityHiddenCtl.h"

#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/render/pipeline/QualitySettings.h"

namespace stalwyn::rendering {

using render::QualitySettings;

SceneQualityHiddenCtl::~SceneQualityHiddenCtl() {
    if (subscription_) QualitySettings::RemoveLevelChanged(subscription_);
}

// A list shows only below its threshold, so raising the level hides more: at level 2 the low list
// is still shown while the medium and high lists are hidden. Nodes that no longer exist are
// skipped.
void SceneQualityHiddenCtl::Apply(int level) {
    auto show = [](const std::vector<std::weak_ptr<engine::Node>>& list, bool active) {
        for (const auto& weak : list)
            if (auto n = weak.lock()) n->SetActive(active);
    };
    show(LowHidden, level < 3);
    show(MediumHidden, level < 2);
    show(HighHidden, level <= 0);
}

void SceneQualityHiddenCtl::OnEnable() {
    Apply(QualitySettings::GetQualityLevel());
    // The handler captures this, so the subscription must be removed before the component is gone.
    if (!subscription_) subscription_ = QualitySettings::AddLevelChanged([this](int, int current) { Apply(current); });
}

void SceneQualityHiddenCtl::OnDisable() {
    if (subscription_) QualitySettings::RemoveLevelChanged(subscription_);
    subscription_ = 0;
}

void RegisterSceneQualityHiddenCtlType() {
    using C = SceneQualityHiddenCtl;
    reflect::Class<C>("SceneQualityHiddenCtl")
        .Base<engine::Component>()
        .Field("HighHidden", &C::HighHidden)
        .Field("MediumHidden", &C::MediumHidden)
        .Field("LowHidden", &C::LowHidden);
    reflect::Record<StateCfg>("StateCfg")
        .Field("ConfigName", &StateCfg::ConfigName)
        .Field("ShadowDistance", &StateCfg::ShadowDistance)
        .Field("ShadowResolution", &StateCfg::ShadowResolution);
    reflect::Class<RenderingStateSettings>("RenderingStateSettings")
        .Base<engine::ScriptableObject>()
        .Field("ShadowConfigs", &RenderingStateSettings::ShadowConfigs);
}

}  // namespace stalwyn::rendering
