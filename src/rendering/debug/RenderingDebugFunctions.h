#pragma once
// The rendering layer's members of the scripts' debug-tool library (`DebugStaticFunctions`): the
// shadow darkening of the current template scene's main light state, the render pipeline's
// features, quality level and shadow-map resolution.
#include <string>

namespace stalwyn::rendering {

class RenderingDebugFunctions {
public:
    /// The main light's first light state's darkening; 0 without a template scene or main light.
    /// A main light without a LightAddtiveComponent or light state is an error.
    static float getShadowDarker();
    /// Sets it on the main light's state (when there is one) and the shader global.
    static void setShadowDarker(float value);

    /// Fills the scripts' "RendererFeatures" table with every feature of the main camera's
    /// renderer: name to active flag.
    static void getRendererFeatures();
    /// Every feature with that name gets the flag, and its entry in "RendererFeatures" follows.
    static void setRendererFeatures(const std::string& name, bool active);
    /// Flips every ambient-occlusion feature (type HBAORendererFeature) of that renderer.
    static void SetHBAO();
    static void SetQualityLevel(int index);
    /// The current pipeline asset's main-light shadow-map resolution, unchecked.
    static void setShadowMapResolution(int resolution);
};

}  // namespace stalwyn::rendering
