#pragma once
// The host's look into the render pipeline, for scripts that check a frame (examples and debug
// consoles): the last frame's passes per camera, post-processing on every camera, and a debug
// volume that switches the game's effects on and off.
#include <string>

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
    /// Drops the debug volume (client reset).
    static void Reset();
};

}  // namespace stalwyn::rendering
