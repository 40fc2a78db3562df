#pragma once
// The environment layer's members of the scripts' debug-tool library (`DebugStaticFunctions`):
// the height fog on the current template scene's main light.
namespace stalwyn::environment {

class EnvironmentDebugFunctions {
public:
    /// Switches the main light's height fog; nothing without one.
    static void setExponentialHeightFog(bool active);
    /// False without a main light or height fog.
    static bool getExponentialHeightFog();
};

}  // namespace stalwyn::environment
