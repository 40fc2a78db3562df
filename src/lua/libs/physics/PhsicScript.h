#pragma once
// Script-driven physics stepping. While the engine's physics runs in script mode and the scripts
// have switched stepping on, the component turns each frame's scaled game time into whole fixed
// steps; the remainder carries over to the next frame, and time that passes while stepping is off
// is not counted. The entry component puts one on its persistent node.
#include "platform/engine/Component.h"

namespace stalwyn {

class PhsicScript : public engine::Component {
public:
    PhsicScript() : Component("PhsicScript") {}

    /// The scripts' stepping switch.
    static inline bool TrigglePhsic = false;

    /// One fixed step now when the simulation is script-driven; otherwise nothing.
    static void SimulateOnce();

    /// Frame time not yet simulated.
    float timer() const { return timer_; }

protected:
    void Update() override;

private:
    float timer_ = 0.0f;
};

}  // namespace stalwyn
