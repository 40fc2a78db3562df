#pragma once
// The hook a light state's controller offers its owner: enabled, updated every frame and
// disabled with it. The light states need no control of their own, so every step does nothing.

namespace stalwyn::rendering {

class LightStateCtl {
public:
    void Enable() {}
    void Update() {}
    void Disable() {}
};

}  // namespace stalwyn::rendering
