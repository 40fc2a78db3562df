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
#include <string>

namespace stalwyn::environment {

class EnvironmentDebug {
public:
    /// False for an empty location or frames below 1 (nothing starts); an earlier blend stops.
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
    /// Drops the debug environment (client reset).
    static void Reset() { StopBlend(); }
};

}  // namespace stalwyn::environment
