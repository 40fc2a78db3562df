#pragma once
// Argument-free weather actions for a scene's authoring: each forwards the stored settings to the
// environment system with a callback that does nothing. Authoring calls them as animation events
// by the action's name (a sequence's animation clip on the controller's node, say); scripts call
// them on the component.
#include <memory>

#include "platform/anim/Animator.h"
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

class CorvaneWeatherCtrl : public engine::Component, public engine::AnimationEventReceiver {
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

    /// The actions by name: "Snow", "Rain", "Clear", "Flash", "Day2Night", "Night2Day",
    /// "DisableRainPS", and "SetDayNightPer" with the event's float.
    bool ReceiveAnimationEvent(const engine::AnimationEvent& event) override;
};

void RegisterCorvaneWeatherCtrlType();

}  // namespace stalwyn::environment
