/*
 * Holds the parts of a weather change that do not depend on which weather it is: recording and
 * scaling camera particles, switching lists of scene objects, and opening a fade request. The list
 * helpers skip null and destroyed entries, so a scene may lose objects while a weather runs.
 */
#include "environment/weather/WeatherEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace stalwyn::environment {

// Must run while the systems still hold their full values: collecting after Scale(0.5) would
// record 100 of 200 particles as the full count. The three lists are filled together, so one index
// refers to the same system in each.
void CameraParticles::Collect(const std::vector<std::shared_ptr<engine::Node>>& nodes) {
    created = true;
    systems.clear();
    maxParticles.clear();
    startSizes.clear();
    for (const auto& node : nodes) {
        if (!node || !node->IsAlive()) continue;
        for (const auto& ps : node->GetComponentsInChildren<engine::ParticleSystem>(false)) {
            systems.push_back(ps);
            maxParticles.push_back(ps->maxParticles);
            startSizes.push_back(ps->startSize.constantMax);
        }
    }
}

void CameraParticles::Scale(float p) const {
    if (!created || systems.empty() || systems.size() != maxParticles.size()) return;
    const size_t n = std::min(systems.size(), startSizes.size());
    for (size_t i = 0; i < n; ++i) {
        auto ps = systems[i].lock();
        if (!ps || !ps->IsAlive()) continue;
        // Scaling starts from the recorded value, so repeated calls do not compound: 200 particles
        // give 100 at 0.5 and then 50 at 0.25.
        ps->maxParticles = static_cast<int>(static_cast<float>(maxParticles[i]) * p);
        ps->startSize.constantMax = std::max(startSizes[i] * p, ps->startSize.constantMin);
    }
}

namespace weather {

void SetNodesActive(const std::vector<std::shared_ptr<engine::Node>>& nodes, bool active) {
    for (const auto& node : nodes)
        if (node && node->IsAlive() && node->activeSelf() != active) node->SetActive(active);
}

void SetRenderersEnabled(const std::vector<std::shared_ptr<render::Renderer>>& renderers, bool enabled) {
    for (const auto& r : renderers)
        if (r && r->IsAlive()) r->setEnabled(enabled);
}

void SetBehavioursEnabled(const std::vector<std::shared_ptr<engine::Component>>& behaviours, bool enabled) {
    for (const auto& b : behaviours)
        if (b && b->IsAlive()) b->setEnabled(enabled);
}

void SetSimulationSpeed(const std::vector<std::shared_ptr<engine::ParticleSystem>>& systems, float speed) {
    for (const auto& ps : systems)
        if (ps && ps->IsAlive()) ps->simulationSpeed = speed;
}

float AwayFromZero(float value, float margin) { return value > 0.0f ? std::max(value, margin) : std::min(value, -margin); }

bool BeginWeatherRequest(BaseEnvironment& driver, EnvironmentType type, const BaseEnvironment::FadeCallback& callback,
                         const EnvArgs& args) {
    EnvironmentGlobals::MainWeatherType = type;
    if (args.size() != 3) {
        driver.m_Enable = false;
        if (callback) callback();
        EnvironmentGlobals::MainWeatherType = EnvironmentType::None;
        return false;
    }
    // The qualified call bypasses virtual dispatch; a plain DoEnable would re-enter the driver's
    // override, which called this function, without end.
    driver.BaseEnvironment::DoEnable(callback, args);
    // Reading stops at the first failure, leaving the later fields as they were.
    const bool read = BaseEnvironment::SafeGetArg(driver.m_FadeIn, args, 0, "m_FadeIn") &&
                      BaseEnvironment::SafeGetArg(driver.m_TotalFadeTime, args, 1, "m_TotalFadeTime") &&
                      BaseEnvironment::SafeGetArg(driver.m_SkyFadeMaxPercentage, args, 2, "m_SkyFadeMaxPercentage");
    if (!read) {
        if (callback) callback();
        return false;
    }
    // Zero selects the immediate path in SnowDriver; an infinite time would have a reciprocal of 0
    // and turn the fade share into NaN.
    if (!std::isfinite(driver.m_TotalFadeTime)) driver.m_TotalFadeTime = 0.0f;
    return true;
}

float EffectShare(float p, float m) {
    // Avoids dividing by zero at m = 1. Otherwise m = 0.2 and p = 0.6 give 0.4 / 0.8 = 0.5.
    if (m >= 1.0f) return 1.0f;
    return (p - m) / (1.0f - m);
}

}  // namespace weather
}  // namespace stalwyn::environment
