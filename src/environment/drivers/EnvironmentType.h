#pragma once
// The kinds of environment driver, and the values the environment system shares between the
// scene's environment driver, its drivers and the blend tree (main thread only).
#include <cstdint>

namespace stalwyn::environment {

enum class EnvironmentType : int32_t {
    None = 0,
    Rain = 1,
    Snow = 2,
    Dust = 3,
    Flash = 4,
    LensFlare = 5,
    TimeSimulation = 6,
    Day2Night = 7,
    Cloud = 8,
    Count = 9,
};

/// The environment system's shared values; the scene's environment driver carries them as its
/// statics.
struct EnvironmentGlobals {
    /// Day-to-night progress 0..1, written by the day-night driver.
    static inline float Day2NightPercentage = 0.0f;
    /// The current main weather: None, Rain, Snow or Dust.
    static inline EnvironmentType MainWeatherType = EnvironmentType::None;
    /// Fade progress of the main weather, read by the blend tree.
    static inline float MainWeatherFadePercentage = 0.0f;
    /// Grows each time an environment driver or a simple environment source is disabled.
    static inline int32_t s_WeatherDisableCounter = 0;
};

}  // namespace stalwyn::environment
