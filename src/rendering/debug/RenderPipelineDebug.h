#pragma once
// The host's look into the render pipeline, for scripts that check a frame (examples and debug
// consoles): the last frame's passes per camera, post-processing on every camera, and a debug
// volume that switches the game's effects on and off, a volume's values read back, the main
// shadow settings of the current pipeline asset, and the shader globals the passes left.
#include <memory>
#include <optional>
#include <string>

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::rendering {

class RenderPipelineDebug {
public:
    /// One line per camera the last frame rendered: "<camera>: <pass> <pass> ...", where a
    /// pass's nested scopes (the effect steps of post-processing) follow it in brackets.
    static std::string FramePasses();
    /// Post-processing on or off for every enabled camera.
    static void SetPostProcessing(bool on);
    /// Switches an effect of the debug volume (a global volume made on first use) by its
    /// component's type name; the effect gets a visible value. False for an unknown name.
    static bool SetEffectActive(const std::string& typeName, bool on);
    /// The value of a number or switch field (1 or 0) of a component, by its class name, in the
    /// profile of the volume on `node`; nil without such a volume, component or field.
    static std::optional<double> VolumeValue(const std::shared_ptr<engine::Node>& node, const std::string& component,
                                             const std::string& field);
    /// The current pipeline asset's shadow distance and cascade count; nil without an asset.
    static std::optional<double> ShadowDistance();
    static std::optional<int> ShadowCascadeCount();
    /// The shader global float of that name as the frame left it; nil for a name nothing used.
    static std::optional<double> GlobalFloat(const std::string& name);
    /// The pixel height of the main camera (the tagged "MainCamera"); nil without one.
    static std::optional<int> MainCameraPixelHeight();
    /// Drops the debug volume (client reset).
    static void Reset();
};

}  // namespace stalwyn::rendering
