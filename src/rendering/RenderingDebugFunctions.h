#pragma once
// The rendering layer's members of the scripts' debug-tool library (`DebugStaticFunctions`): the
// shadow darkening of the current template scene's main light state.
namespace stalwyn::rendering {

class RenderingDebugFunctions {
public:
    /// The main light's first light state's darkening; 0 without a template scene or main light.
    /// A main light without a LightAddtiveComponent or light state is an error.
    static float getShadowDarker();
    /// Sets it on the main light's state (when there is one) and the shader global.
    static void setShadowDarker(float value);
};

}  // namespace stalwyn::rendering
