#pragma once
// Script-driven physics stepping: while the engine's physics is in script mode and the scripts
// have switched stepping on, the component runs fixed steps out of the scaled frame time. The
// entry component adds it to its own node at start-up.
#include "platform/engine/Component.h"

namespace stalwyn {

class PhsicScript final : public engine::Component {
public:
    PhsicScript() : Component("PhsicScript") {}

    /// The scripts' switch for stepping; off at start.
    static inline bool TrigglePhsic = false;

    /// In script mode, simulates one fixed step; otherwise nothing.
    static void SimulateOnce();
    static bool GetTrigglePhsic() { return TrigglePhsic; }
    static void SetTrigglePhsic(bool value) { TrigglePhsic = value; }

    /// Frame time not yet simulated.
    float timer() const { return timer_; }

protected:
    void Update() override;

private:
    float timer_ = 0.0f;
};

}  // namespace stalwyn
