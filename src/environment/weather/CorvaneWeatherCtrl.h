#pragma once
// Argument-free weather actions for a scene's authoring: each forwards the stored settings to the
// environment system with a callback that does nothing.
#include <memory>

#include "platform/engine/Component.h"

namespace stalwyn::render {
class Light;
}

namespace stalwyn::environment {

class SnowDriver;
class RainDriver;
class FlashDriver;
class DustDriver;
class EnvironmentDriver;
class DayAndNightDriver;

class CorvaneWeatherCtrl : public engine::Component {
public:
    CorvaneWeatherCtrl() : Component("CorvaneWeatherCtrl") {}

    bool fade = true;
    float fadeTime = 1.0f;
    std::shared_ptr<SnowDriver> snow;
    std::shared_ptr<RainDriver> rain;
    std::shared_ptr<FlashDriver> flash;
    std::shared_ptr<DustDriver> dust;
    std::shared_ptr<EnvironmentDriver> env;
    std::shared_ptr<DayAndNightDriver> dayAndNight;
    float skyPercent = 0.0f;
    bool m_FlashSwitch = true;

    void Snow();
    /// Rain, then the rain's camera particle objects follow the main camera (shown) or, without
    /// one, stay hidden.
    void Rain();
    /// Clears by asking for dust (the weather that displaces the others without effects).
    void Clear();
    void Flash();
    void Day2Night();
    /// Back to day at once: the day-to-night driver starts over.
    void Night2Day();
    /// Either light may be null (left as it is).
    void SetDirectLight(const std::shared_ptr<render::Light>& dirLight, const std::shared_ptr<render::Light>& fillLight);
    void SetDayNightPer(float per);
    void DisableRainPS();
};

void RegisterCorvaneWeatherCtrlType();

}  // namespace stalwyn::environment
