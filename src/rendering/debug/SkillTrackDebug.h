#pragma once
// A diagnostic surface for examples and consoles: what the skill tracks drive, read back — the
// battle camera's offsets, the running camera impulses, the engine main camera's culling mask
// and the main light's intensity and light states.
#include <memory>

#include "platform/math/MathTypes.h"

namespace stalwyn::engine {
class Node;
}

namespace stalwyn::rendering {

class SkillTrackDebug {
public:
    using NodePtr = std::shared_ptr<engine::Node>;
    /// The position offset of the camera-rig offset component on `node`; zero without one.
    static Vector3 CameraOffset(const NodePtr& node);
    /// The rotation offset (Euler degrees) of that component; zero without one.
    static Vector3 CameraRotationOffset(const NodePtr& node);
    /// Camera impulses still running.
    static int ImpulseCount();
    /// The culling mask of the engine's main camera; 0 without one.
    static int MainCameraMask();
    /// The intensity of the light on `node`; -1 without one.
    static float LightIntensity(const NodePtr& node);
    /// The number of light states of the light-state component on `node`; -1 without one.
    static int LightStateCount(const NodePtr& node);
};

}  // namespace stalwyn::rendering
