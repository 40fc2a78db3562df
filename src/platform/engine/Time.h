#pragma once
// Frame timing as the engine reports it to game code. Read-only outside the engine, except the
// time scale and the fixed step.
#include <cstdint>

namespace stalwyn::engine {

class Time {
public:
    /// Scaled seconds of the last frame (clamped to maximumDeltaTime).
    static float deltaTime();
    static float unscaledDeltaTime();
    /// Scaled seconds since start-up, at the beginning of this frame.
    static double time();
    static double unscaledTime();
    /// Real seconds since start-up; with the manual clock, the sum of the stepped frame times.
    static double realtimeSinceStartup();
    /// Scaled seconds since the last scene was loaded alone (replacing the others), at the
    /// beginning of this frame; since start-up before any load.
    static double timeSinceLevelLoad();
    /// Marks a single-mode scene load (the scene loaders call it when the new scene is in place).
    static void MarkLevelLoaded();
    static int64_t frameCount();

    static float timeScale();
    static void setTimeScale(float scale);  // negative values are taken as 0

    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);  // at least 0.0001
    static double fixedTime();
    /// Upper bound of one frame's scaled time, so a long stall does not run hundreds of fixed steps.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
};

}  // namespace stalwyn::engine
