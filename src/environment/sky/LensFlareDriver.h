#pragma once
// Switches a lens-flare component by the part of the day (night from a day-to-night percentage
// of 0.5) and the main weather. Never enabled by requests; it follows the scene every frame.
#include <memory>

#include "environment/core/BaseEnvironment.h"

namespace stalwyn::environment {

class LensFlareDriver : public BaseEnvironment {
public:
    LensFlareDriver() : BaseEnvironment("LensFlareDriver") { m_Enable = true; }

    /// Any component whose enabled flag shows the flare; without one the driver does nothing.
    std::shared_ptr<engine::Component> m_LensFlare;
    bool m_DayDefaultEnabled = false;
    bool m_DayRainEnabled = false;
    bool m_DaySnowEnabled = false;
    bool m_DayDustEnabled = false;
    bool m_NightDefaultEnabled = false;
    bool m_NightRainEnabled = false;
    bool m_NightSnowEnabled = false;
    bool m_NightDustEnabled = false;

    EnvironmentType environmentType() const override { return EnvironmentType::LensFlare; }
    void DoUpdate(float deltaTime) override;
    /// Changes the component's flag only when it differs.
    void SetEnabled(bool enabled);
};

}  // namespace stalwyn::environment
