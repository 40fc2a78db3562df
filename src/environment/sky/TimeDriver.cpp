/*
 * Runs one timed turn of the lights: DoEnable checks the request and loads two countdowns, the
 * sun's m_Tick and the driver's m_FadeTimeTick, and DoUpdate runs both down. A request that cannot
 * run calls back at once instead of starting a turn.
 */
#include "environment/sky/TimeDriver.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Node.h"

namespace stalwyn::environment {

void TimeDriver::SunSimulaton::Init(float cycle) {
    if (!(cycle > 0.0f)) return;
    m_AngleSpeed = 360.0f / cycle;
    m_Tick = cycle;
}

void TimeDriver::SunSimulaton::DoSimulation(float deltaTime) {
    if (m_Lights.empty()) return;
    if (m_Tick > 0.0f) {
        // The step is cut to the time left: at 36 degrees per second with 0.3 s left, a 0.5 s
        // frame turns 10.8 degrees.
        DoRotation(m_AngleSpeed * std::min(deltaTime, m_Tick));
        m_Tick -= deltaTime;
    }
}

void TimeDriver::SunSimulaton::DoRotation(float angle) {
    for (const auto& light : m_Lights)
        if (light && light->IsAlive()) light->RotateAround(light->position(), Vector3(0.0f, 1.0f, 0.0f), angle);
}

void TimeDriver::DoEnable(FadeCallback callback, const EnvArgs& args) {
    if (args.size() != 2) {
        m_Enable = false;
        if (callback) callback();
        return;
    }
    BaseEnvironment::DoEnable(callback, args);
    if (!SafeGetArg(m_Enable, args, 0, "m_Enable") || !SafeGetArg(m_TotalFadeTime, args, 1, "m_TotalFadeTime")) {
        if (callback) callback();
        return;
    }
    // Kept aside because m_TotalFadeTime becomes its reciprocal below, while the sun and the
    // countdown need seconds.
    const float time = m_TotalFadeTime;
    if (!(time > 0.0f) || !std::isfinite(time)) {
        FinishFade();
        return;
    }
    m_Sun.Init(time);
    if (m_Enable) {
        m_TotalFadeTime = 1.0f / time;
        m_FadeTimeTick = time;
        _updateIntervalTick = 0.0f;
    } else {
        FinishFade();
    }
}

void TimeDriver::DoUpdate(float deltaTime) {
    if (!m_Enable) return;
    m_Sun.DoSimulation(deltaTime);
    if (m_FadeTimeTick > 0.0f) {
        m_FadeTimeTick -= deltaTime;
    } else {
        m_FadeTimeTick = 0.0f;
        FinishFade();
        m_Enable = false;
    }
}

}  // namespace stalwyn::environment
