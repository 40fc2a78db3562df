#pragma once
// The host's look into the environment, for scripts that check a frame (examples and debug
// consoles): a debug environment system that blends two packaged environment profiles, and the
// global shader values the cameras got.
//
// BlendProfiles loads both profiles from the packages and then, once both are there, puts an
// environment driver with one region on a node of its own. Its debug driver pushes the first
// profile as the weather-default look and the second as the weather look every frame, with the
// main-weather fade going from 0 to 1 in `frames` frames (by frame count, so a run gives the same
// values on any clock).
//
// StartDay puts a whole weather scene on a node of its own: the environment system with one
// region holding the rain and lightning drivers, the scene's weather controller, a main light
// and one rain camera particle system. Its debug driver pushes the packaged "clear" profile as
// the weather-default look every frame. The rain is asked for through the controller at once and
// then held at the fade share the script last gave (so the script's frames, not the clock, set
// how far it has come); the lightning runs on the engine clock as it does in a game.
#include <string>

namespace stalwyn::environment {

class EnvironmentDebug {
public:
    /// False for an empty location, frames below 1 or a profile that does not load (nothing
    /// starts; the load's reason is logged); an earlier blend stops.
    static bool BlendProfiles(const std::string& from, const std::string& to, int frames);
    /// The index of the frame last pushed (0 for the first), -1 before the blend started.
    static int BlendFrame();
    /// Whether a profile failed to load (the blend never starts).
    static bool BlendFailed();
    /// Component 0..3 of a global shader vector; 0 for one never set.
    static float GlobalVectorComponent(const std::string& name, int index);
    static float GlobalFloat(const std::string& name);
    static bool IsKeywordEnabled(const std::string& keyword);
    /// Ends a blend and drops its node.
    static void StopBlend();

    /// Starts the day (an earlier day stops); false when its profile does not load (the load's
    /// reason is logged).
    static bool StartDay();
    /// The index of the frame the day's driver last pushed (0 for the first), -1 before it runs.
    static int DayFrame();
    /// Whether the day's profile failed to load.
    static bool DayFailed();
    /// Holds the rain's fade share at `share` (clamped to 0..1) from the next frame on; the first
    /// call asks for the rain through the controller. Nothing before the day runs.
    static void DayRain(float share);
    /// The rain's effect share (its weight in the blend), 0 before the day runs.
    static float DayRainPercent();
    /// The rain camera particle system's maximum particle count and largest start size.
    static int DayRainParticles();
    static float DayRainParticleSize();
    /// Starts a lightning flash through the controller.
    static void DayFlash();
    static bool DayFlashing();
    /// Ends the day and drops its node.
    static void StopDay();
    /// Drops the debug environment (client reset).
    static void Reset() {
        StopBlend();
        StopDay();
    }

private:
    /// Whether the profile at `location` loads; the loads that follow share the loaded asset.
    static bool ProfileLoads(const std::string& location);
};

}  // namespace stalwyn::environment
