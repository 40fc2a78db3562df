/*
 * Enabled components register here, the one with the highest priority is chosen, and its settings
 * are written to the pipeline asset as pairs of key and text. The first write of a key saves the
 * asset's own value in defalutValue; a reset writes that back and erases it, so the next write
 * saves afresh. Changing from one component to another therefore resets first. The manager keeps
 * raw pointers, so a component must be removed before it is destroyed.
 */
#include "rendering/quality/GraphicsSettingsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/reflect/ClassBuilder.h"
#include "platform/render/pipeline/QualitySettings.h"

namespace stalwyn::rendering {

namespace {
constexpr const char* kShadowsDistance = "shadowsDistance";
}

void GraphicsSetComponent::setPriority(int value) {
    priority = value;
    GraphicsSettingsManager::Instance().UpdateSettingList();
}

void GraphicsSetComponent::setShadowDistance(float value) {
    shadowDistance = value;
    // A component that is not applied only keeps the number; it is written if the component is
    // chosen later.
    if (isActived) GraphicsSettingsManager::Instance().ChanageSetting(this);
}

GraphicsSettingMap GraphicsSetComponent::GetSettingData() const {
    return {{kShadowsDistance, GraphicsSettingsManager::FormatFloat(shadowDistance)}};
}

void GraphicsSetComponent::OnEnable() { GraphicsSettingsManager::Instance().AddGraphicsSetting(this); }
void GraphicsSetComponent::OnDisable() { GraphicsSettingsManager::Instance().RemoveGraphicsSetting(this); }

GraphicsSettingsManager& GraphicsSettingsManager::Instance() {
    static GraphicsSettingsManager manager;  // plain values and the components' own registrations
    return manager;
}

std::string GraphicsSettingsManager::FormatFloat(float value) {
    char buffer[32];
    // to_chars ignores the locale and writes the shortest text that reads back as the same float,
    // so 20.0f becomes "20".
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

float GraphicsSettingsManager::ParseFloat(const std::string& text) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one finite number: "20m" and "inf" both give 0.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return 0.0f;
    return value;
}

void GraphicsSettingsManager::AddGraphicsSetting(GraphicsSetComponent* component) {
    graphicsSettings_.push_back(component);
    UpdateSettingList();
}

void GraphicsSettingsManager::RemoveGraphicsSetting(GraphicsSetComponent* component) {
    graphicsSettings_.erase(std::remove(graphicsSettings_.begin(), graphicsSettings_.end(), component),
                            graphicsSettings_.end());
    if (curSetting_ == component) {
        component->isActived = false;
        // The choice starts over: defaults back, then the best remaining one.
        RestoreSetting();
        // Cleared before the new choice, so UpdateSettingList does not compare against or touch
        // the component that is leaving.
        curSetting_ = nullptr;
    }
    UpdateSettingList();
}

GraphicsSetComponent* GraphicsSettingsManager::GetMaxPrioritySetting() const {
    if (graphicsSettings_.empty()) return nullptr;
    GraphicsSetComponent* best = graphicsSettings_.front();
    // The >= lets a later entry win a tie: priorities 1, 3, 3 pick the third.
    for (size_t i = 1; i < graphicsSettings_.size(); ++i)
        if (graphicsSettings_[i]->priority >= best->priority) best = graphicsSettings_[i];
    return best;
}

void GraphicsSettingsManager::UpdateSettingList() {
    GraphicsSetComponent* best = GetMaxPrioritySetting();
    if (!best) {
        curSetting_ = nullptr;
        ApplaySetting(&defalutValue, true);
        return;
    }
    if (curSetting_) {
        if (curSetting_ == best) return;
        if (curSetting_->priority > best->priority) return;
        // With an own value of 50 and 20 applied, a switch to 30 first writes 50 back and erases
        // the saved entry; the apply below then saves 50 again and writes 30.
        ApplaySetting(&defalutValue, true);
        curSetting_->isActived = false;
    }
    curSetting_ = best;
    best->isActived = true;
    ApplaySetting(best);
}

void GraphicsSettingsManager::ApplaySetting(GraphicsSetComponent* component) {
    if (!component) return;
    auto data = component->GetSettingData();
    ApplaySetting(&data, false);
}

void GraphicsSettingsManager::ApplaySetting(const GraphicsSettingMap* keyValuePairs, bool isReset) {
    if (!keyValuePairs) return;
    // The asset of the current quality level: the one the shadow-control writes go to as well.
    auto asset = render::GraphicsSettings::currentRenderPipeline();
    if (!asset) return;
    const GraphicsSettingMap snapshot = *keyValuePairs;  // the restore walks the saved map itself
    for (const auto& [key, value] : snapshot) {
        std::string kept;
        if (key == kShadowsDistance) {
            float parsed = ParseFloat(value);
            // Read before the asset is overwritten, as this is the value a later reset has to
            // restore.
            kept = FormatFloat(asset->shadowDistance);
            asset->shadowDistance = std::max(0.0f, parsed);
        }
        // On apply an entry already saved is left alone, so when the active component goes from 20
        // to 30 the saved 50 is not replaced by 20.
        auto it = defalutValue.find(key);
        if (it != defalutValue.end()) {
            if (isReset) defalutValue.erase(it);
        } else if (!isReset) {
            defalutValue.emplace(key, kept);
        }
    }
}

void GraphicsSettingsManager::Reset() {
    graphicsSettings_.clear();
    curSetting_ = nullptr;
    defalutValue.clear();
}

void RegisterGraphicsSetTypes() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<GraphicsSetComponent>("GraphicsSetComponent")
            .Base<engine::Component>()
            .Field("priority", &GraphicsSetComponent::priority)
            .Field("shadowDistance", &GraphicsSetComponent::shadowDistance);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
