/*
 * Each frame DoUpdate picks one of eight switches by day or night and the main weather, and
 * SetEnabled passes it on to the flare, so a switch changed while running takes effect at the next
 * update.
 */
#include "environment/sky/LensFlareDriver.h"

namespace stalwyn::environment {

void LensFlareDriver::DoUpdate(float) {
    const bool night = EnvironmentGlobals::Day2NightPercentage >= 0.5f;
    bool flag;
    switch (EnvironmentGlobals::MainWeatherType) {
        case EnvironmentType::Rain:
            flag = night ? m_NightRainEnabled : m_DayRainEnabled;
            break;
        case EnvironmentType::Snow:
            flag = night ? m_NightSnowEnabled : m_DaySnowEnabled;
            break;
        case EnvironmentType::Dust:
            flag = night ? m_NightDustEnabled : m_DayDustEnabled;
            break;
        // Every other value, None included, uses the default pair.
        default:
            flag = night ? m_NightDefaultEnabled : m_DayDefaultEnabled;
            break;
    }
    SetEnabled(flag);
}

void LensFlareDriver::SetEnabled(bool enabled) {
    if (m_LensFlare && m_LensFlare->IsAlive() && m_LensFlare->enabled() != enabled) m_LensFlare->setEnabled(enabled);
}

}  // namespace stalwyn::environment
