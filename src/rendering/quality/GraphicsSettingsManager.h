#pragma once
// The graphics-setting priority list: scene objects ask for a shadow distance through
// GraphicsSetComponent; of the enabled ones the highest priority (ties: the one enabled last) is
// applied to the current pipeline asset, whose own value is saved before the first apply and put
// back when no component is left. Main thread only.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"

namespace stalwyn::rendering {

/// Setting key to value text (numbers as invariant decimal text).
using GraphicsSettingMap = std::map<std::string, std::string>;

class GraphicsSetComponent : public engine::Component {
public:
    GraphicsSetComponent() : Component("GraphicsSetComponent") {}

    bool isActived = false;
    int priority = 0;
    float shadowDistance = 20.0f;

    int Priority() const { return priority; }
    /// Stores, then the manager chooses again.
    void setPriority(int value);
    float ShadowDistance() const { return shadowDistance; }
    /// Stores; an applied component applies it at once.
    void setShadowDistance(float value);
    /// {"shadowsDistance": the distance}.
    GraphicsSettingMap GetSettingData() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

class GraphicsSettingsManager {
public:
    static GraphicsSettingsManager& Instance();

    void AddGraphicsSetting(GraphicsSetComponent* component);
    void RemoveGraphicsSetting(GraphicsSetComponent* component);
    void UpdateSettingList();
    void ChanageSetting(GraphicsSetComponent* component) { ApplaySetting(component); }
    void ApplaySetting(GraphicsSetComponent* component);
    void ApplaySetting(const GraphicsSettingMap* keyValuePairs, bool isReset);
    void RestoreSetting() { ApplaySetting(&defalutValue, true); }
    GraphicsSetComponent* GetMaxPrioritySetting() const;

    GraphicsSetComponent* curSetting() const { return curSetting_; }
    const std::vector<GraphicsSetComponent*>& graphicsSettings() const { return graphicsSettings_; }
    GraphicsSettingMap defalutValue;

    /// Forgets every component and saved value.
    void Reset();

    /// Invariant text of a float, and its parse (0 when it does not parse).
    static std::string FormatFloat(float value);
    static float ParseFloat(const std::string& text);

private:
    std::vector<GraphicsSetComponent*> graphicsSettings_;
    GraphicsSetComponent* curSetting_ = nullptr;
};

void RegisterGraphicsSetTypes();

}  // namespace stalwyn::rendering
