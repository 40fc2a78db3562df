#pragma once
// Turns a set of lights once around the vertical axis over a given time (a day's sun).
#include <memory>
#include <vector>

#include "environment/core/BaseEnvironment.h"

namespace stalwyn::environment {

class TimeDriver : public BaseEnvironment {
public:
    struct SunSimulaton {
        using ContentRecord = void;
        std::vector<std::shared_ptr<engine::Node>> m_Lights;
        /// Degrees per second.
        float m_AngleSpeed = 0.0f;
        /// Seconds of turning left.
        float m_Tick = 0.0f;

        /// One turn in `cycle` seconds (nothing for 0 or less).
        void Init(float cycle);
        /// Turns by the part of `deltaTime` still left, so the lights end exactly one turn on.
        void DoSimulation(float deltaTime);
        /// Rotates each live light by `angle` degrees about the world up axis through itself.
        void DoRotation(float angle);
    };

    TimeDriver() : BaseEnvironment("TimeDriver") {}

    SunSimulaton m_Sun;

    EnvironmentType environmentType() const override { return EnvironmentType::TimeSimulation; }
    void DoInit() override { m_Enable = false; }
    /// Arguments: [turn (bool), seconds per turn]. The callback comes the frame after the turn.
    void DoEnable(FadeCallback callback, const EnvArgs& args) override;
    void DoUpdate(float deltaTime) override;

private:
    float _updateIntervalTick = 0.0f;
};

}  // namespace stalwyn::environment
