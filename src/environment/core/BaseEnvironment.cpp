/*
 * Holds what the environment drivers share: a timed fade with a finish callback, the rain and snow
 * shader keywords, and the shrinking of particle systems. DoEnable stores the callback, StartFade
 * sets the timer and TickFade counts it down, while GetFadePercentage reads the progress at any
 * moment. The callback runs once, at the end of the fade or in DoDestroy, whichever comes first.
 */
#include "environment/core/BaseEnvironment.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"

namespace stalwyn::environment {

namespace {
int RainId() {
    static const int id = render::PipelineId(BaseEnvironment::WEATHER_RAIN_ON);
    return id;
}
int SnowId() {
    static const int id = render::PipelineId(BaseEnvironment::WEATHER_SNOW_ON);
    return id;
}
}  // namespace

// The remaining share t is time left times the reciprocal of the length. One second into a fade of
// 4 seconds t is 3 * 0.25 = 0.75, so a fade in reads 0.25 and a fade out 0.75. A finished fade
// reads 1 or 0.
float BaseEnvironment::GetFadePercentage() const {
    if (!m_Enable) return 0.0f;
    const float t = m_FadeTimeTick > 0.0f ? m_FadeTimeTick * m_TotalFadeTime : 0.0f;
    return m_FadeIn ? 1.0f - t : t;
}

void BaseEnvironment::DoEnable(FadeCallback callback, const EnvArgs&) {
    // Replaces a callback still waiting from an earlier enable without running it. This has to
    // come before StartFade, which calls the callback at once when the time is zero.
    m_FadeFinishedCallback = std::move(callback);
    m_Enable = true;
    onEnvironmentChg.SafeInvoke(this);
}

void BaseEnvironment::DoDestroy() {
    m_Enable = false;
    if (m_FadeFinishedCallback) {
        // Moved out and cleared before the call, so a callback that enables this environment again
        // can store a new one without losing it.
        FadeCallback callback = std::move(m_FadeFinishedCallback);
        m_FadeFinishedCallback = nullptr;
        callback();
    }
}

float BaseEnvironment::GetESDeltaTime() { return engine::Time::deltaTime(); }

// Rain and snow exclude each other: turning one on first turns the other off, while turning one
// off leaves the other as it is.
void BaseEnvironment::EnableRainKeyword(render::CommandBuffer& cmd, bool enable) {
    if (enable) {
        cmd.SetKeyword(SnowId(), false);
        cmd.SetKeyword(RainId(), true);
    } else {
        cmd.SetKeyword(RainId(), false);
    }
}

void BaseEnvironment::EnableSnowKeyword(render::CommandBuffer& cmd, bool enable) {
    if (enable) {
        cmd.SetKeyword(RainId(), false);
        cmd.SetKeyword(SnowId(), true);
    } else {
        cmd.SetKeyword(SnowId(), false);
    }
}

// Dust has no keyword here; enabling it clears rain and snow, and disabling it changes nothing.
void BaseEnvironment::EnableDustKeyword(render::CommandBuffer& cmd, bool enable) {
    if (enable) DisableAllWeatherKeyword(cmd);
}

void BaseEnvironment::DisableAllWeatherKeyword(render::CommandBuffer& cmd) {
    cmd.SetKeyword(RainId(), false);
    cmd.SetKeyword(SnowId(), false);
}

void BaseEnvironment::InitDisappearPSBuffer(const std::vector<std::shared_ptr<engine::Node>>* nodes,
                                            ParticleList* outParticles, std::vector<PSStartSize>* outSizes) {
    if (!nodes || !outParticles || !outSizes) {
        engine::Console::LogError("InitDisappearPSBuffer: List is null!");
        return;
    }
    for (const auto& node : *nodes) {
        if (!node || !node->IsAlive()) continue;
        for (const auto& ps : node->GetComponentsInChildren<engine::ParticleSystem>(false)) {
            // A system already listed is skipped, so a second call during a fade does not record
            // its shrunken size as the original.
            const bool known = std::any_of(outParticles->begin(), outParticles->end(),
                                           [&](const auto& w) { return w.lock() == ps; });
            if (known) continue;
            outParticles->push_back(ps);
            PSStartSize size;
            size.threeDSizeFlag = ps->startSize3D;
            if (ps->startSize3D) {
                size.sizeVector[0] = ps->startSizeX.constant;
                size.sizeVector[1] = ps->startSizeY.constant;
                size.sizeVector[2] = ps->startSizeZ.constant;
            } else {
                // Without separate axes the three slots hold the constant, the minimum and the
                // maximum; ApplyDisappearPS reads them back in the same order.
                size.sizeVector[0] = ps->startSize.constant;
                size.sizeVector[1] = ps->startSize.constantMin;
                size.sizeVector[2] = ps->startSize.constantMax;
            }
            outSizes->push_back(size);
        }
    }
}

// Scales from the recorded sizes, not the current ones, so repeated calls do not add up: a
// recorded 0.4 at percentage 0.25 gives 0.3 each time, and at 1 it gives 0.
void BaseEnvironment::ApplyDisappearPS(float percentage, const ParticleList* particles,
                                       const std::vector<PSStartSize>* sizes) {
    if (!particles || !sizes) return;
    const float k = 1.0f - percentage;
    const size_t n = std::min(particles->size(), sizes->size());
    for (size_t i = 0; i < n; ++i) {
        auto ps = (*particles)[i].lock();
        // A system that is gone keeps its slot, since sizes are matched to particles by index.
        if (!ps || !ps->IsAlive()) continue;
        const PSStartSize& s = (*sizes)[i];
        if (ps->startSize3D) {
            ps->startSizeX.constant = k * s.sizeVector[0];
            ps->startSizeY.constant = k * s.sizeVector[1];
            ps->startSizeZ.constant = k * s.sizeVector[2];
        } else {
            ps->startSize.constant = k * s.sizeVector[0];
            ps->startSize.constantMin = k * s.sizeVector[1];
            ps->startSize.constantMax = k * s.sizeVector[2];
        }
    }
}

void BaseEnvironment::StartFade(bool fadeIn, float seconds) {
    m_FadeIn = fadeIn;
    if (seconds <= 0.0f) {
        m_FadeTimeTick = 0.0f;
        m_TotalFadeTime = 0.0f;
        FinishFade();
        return;
    }
    // Despite its name this field holds one over the length, so that progress is a multiplication;
    // the time left is in m_FadeTimeTick.
    m_TotalFadeTime = 1.0f / seconds;
    m_FadeTimeTick = seconds;
}

// True only on the tick that ends the fade, after the callback has run; an idle or still running
// fade gives false.
bool BaseEnvironment::TickFade(float deltaTime) {
    if (m_FadeTimeTick <= 0.0f) return false;
    m_FadeTimeTick -= deltaTime;
    if (m_FadeTimeTick > 0.0f) return false;
    m_FadeTimeTick = 0.0f;
    FinishFade();
    return true;
}

void BaseEnvironment::FinishFade() {
    if (!m_FadeFinishedCallback) return;
    FadeCallback callback = std::move(m_FadeFinishedCallback);
    m_FadeFinishedCallback = nullptr;
    callback();
}

}  // namespace stalwyn::environment
