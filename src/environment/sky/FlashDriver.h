#pragma once
// Lightning: a second after it is switched on, a burst of random brightness changes every
// 0.05 s adds the flash colour to the scene's colours; the burst lasts a random time within
// m_FlashIntervalTimeRange, then the added colour returns to nothing and the callback runs.
#include <memory>

#include "environment/core/BaseEnvironment.h"
#include "platform/math/MathTypes.h"
#include "platform/engine/Routine.h"

namespace stalwyn::environment {

class FlashDriver : public BaseEnvironment {
public:
    FlashDriver() : BaseEnvironment("FlashDriver") {}

    Color m_FlashColor{1.0f, 1.0f, 1.0f, 1.0f};
    float m_FlashIntensity = 1.0f;
    /// Shortest and longest burst, in seconds.
    Vector2 m_FlashIntervalTimeRange{0.5f, 1.0f};

    EnvironmentType environmentType() const override { return EnvironmentType::Flash; }
    void DoInit() override;
    /// Arguments: [on (bool)]. On keeps the callback (a running flash goes on); off stops a
    /// running flash and calls both the stored and the given callback.
    void DoEnable(FadeCallback callback, const EnvArgs& args) override;

    /// Adds brightness x the flash colour to the scene's colours.
    void ApplyFlashColor();
    bool flashing() const { return _flashing; }
    float flashBrightness() const { return _flashBrightness; }

private:
    /// The flash routine, hosted on the environment system; it holds the driver weakly, so a
    /// driver destroyed mid-flash ends it.
    static engine::Routine FlashEnumerator(std::weak_ptr<FlashDriver> self);
    float _flashBrightness = 0.0f;
    bool _flashing = false;
    engine::RoutineHandle _routine;
    /// The component the routine runs on.
    std::weak_ptr<engine::Component> _routineHost;
};

}  // namespace stalwyn::environment
