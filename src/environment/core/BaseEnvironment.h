#pragma once
// The base of every environment driver: its fade state and fade-finished callback, the change
// event its region's show/hide controller listens to, the operations the environment system
// calls, and what the drivers share (weather keywords, shrinking particle effects, reading typed
// request arguments).
//
// Fades keep the inverse of their duration and count the seconds left down by the frame time.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "environment/core/EnvArgs.h"
#include "environment/core/SafeDelegate.h"
#include "environment/drivers/EnvironmentType.h"
#include "platform/engine/Component.h"
#include "platform/device/Console.h"
#include "platform/render/pipeline/CommandBuffer.h"

namespace stalwyn::engine {
class Node;
class ParticleSystem;
}  // namespace stalwyn::engine

namespace stalwyn::environment {

/// The start sizes a particle system had before an environment shrank it.
struct PSStartSize {
    bool threeDSizeFlag = false;
    float sizeVector[3] = {0, 0, 0};
};

class BaseEnvironment : public engine::Component {
public:
    using FadeCallback = Callback<void()>;

    static constexpr const char* WEATHER_RAIN_ON = "WEATHER_RAIN_ON";
    static constexpr const char* WEATHER_SNOW_ON = "WEATHER_SNOW_ON";

    FadeCallback m_FadeFinishedCallback;
    bool m_Enable = false;
    bool m_FadeIn = true;
    float m_TotalFadeTime = 0.0f;
    float m_FadeTimeTick = 0.0f;
    float m_SkyFadeMaxPercentage = 0.0f;
    /// Raised with the driver when it is enabled.
    SafeAction<BaseEnvironment*> onEnvironmentChg;

    /// The driver's kind.
    virtual EnvironmentType environmentType() const = 0;
    EnvironmentType m_Type() const { return environmentType(); }

    /// 0 while off; otherwise 1 - t fading in and t fading out, t the share of the fade left.
    virtual float GetFadePercentage() const;
    virtual void DoInit() {}
    /// Keeps the callback (an earlier one is dropped uncalled), switches on and raises the change
    /// event.
    virtual void DoEnable(FadeCallback callback, const EnvArgs& args);
    virtual void DoDisable() { m_Enable = false; }
    virtual void DoUpdate(float /*deltaTime*/) {}
    virtual void DoApply(render::CommandBuffer& /*cmd*/) {}
    /// Switches off and calls a stored callback once (its exception reaches the caller).
    virtual void DoDestroy();

    /// The engine's scaled frame time.
    static float GetESDeltaTime();

    static void EnableRainKeyword(render::CommandBuffer& cmd, bool enable);
    static void EnableSnowKeyword(render::CommandBuffer& cmd, bool enable);
    static void EnableDustKeyword(render::CommandBuffer& cmd, bool enable);
    static void DisableAllWeatherKeyword(render::CommandBuffer& cmd);

    using ParticleList = std::vector<std::weak_ptr<engine::ParticleSystem>>;
    /// Collects the particle systems of the nodes (and their active descendants) not yet in
    /// `outParticles`, remembering their start sizes at the same index.
    static void InitDisappearPSBuffer(const std::vector<std::shared_ptr<engine::Node>>* nodes, ParticleList* outParticles,
                                      std::vector<PSStartSize>* outSizes);
    /// Scales the remembered start sizes by 1 - percentage (0 restores, 1 shrinks to nothing).
    static void ApplyDisappearPS(float percentage, const ParticleList* particles, const std::vector<PSStartSize>* sizes);

    /// Reads args[index] as T (bool, float or std::string). A null or differently typed value,
    /// or an index outside the list, leaves `value` as it was, logs an error and gives false.
    template <class T>
    static bool SafeGetArg(T& value, const EnvArgs& args, size_t index, const std::string& name);

    void PlayAudio(bool, const std::string&, EnvironmentType) {}
    void SetAudioVolume(const std::string&, float) {}
    void SetSkyChangePercentage(float) {}

protected:
    explicit BaseEnvironment(std::string name) : Component(std::move(name)) {}

    /// Starts a fade of `seconds` (0 or less completes at once and calls the callback).
    void StartFade(bool fadeIn, float seconds);
    /// Counts the running fade down; true when it completed in this call (the callback ran).
    bool TickFade(float deltaTime);
    /// Calls the stored callback once and clears it.
    void FinishFade();
};

template <class T>
bool BaseEnvironment::SafeGetArg(T& value, const EnvArgs& args, size_t index, const std::string& name) {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, std::string>);
    const EnvArg* arg = index < args.size() ? &args[index] : nullptr;
    if (arg) {
        if constexpr (std::is_same_v<T, bool>) {
            if (const bool* b = std::get_if<bool>(arg)) return value = *b, true;
        } else if constexpr (std::is_same_v<T, float>) {
            if (const double* d = std::get_if<double>(arg)) return value = static_cast<float>(*d), true;
        } else {
            if (const std::string* s = std::get_if<std::string>(arg)) return value = *s, true;
        }
    }
    const char* expected = std::is_same_v<T, bool> ? "bool" : std::is_same_v<T, float> ? "float" : "string";
    engine::Console::LogError(name + " : Specified cast is not valid,expected '" + expected + "' but '" +
                              (arg ? EnvArgTypeName(*arg) : "null") + "'!");
    return false;
}

}  // namespace stalwyn::environment
