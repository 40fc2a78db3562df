/*
 * Turns named actions into requests to the environment system, using the settings stored on the
 * component. Snow, Rain, Clear, Flash and Day2Night go through
 * EnvironmentDriver::EnableEnvironment, while the other actions act directly on a driver, its
 * nodes or the global state. Animation events arrive by name in ReceiveAnimationEvent, and scripts
 * reach the same methods through the type registration at the end.
 */
#include "environment/weather/CorvaneWeatherCtrl.h"

#include "environment/core/EnvironmentDriver.h"
#include "environment/sky/DayAndNightDriver.h"
#include "environment/sky/FlashDriver.h"
#include "environment/weather/DustDriver.h"
#include "environment/weather/RainDriver.h"
#include "environment/weather/SnowDriver.h"
#include "platform/constraints/Constraint.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/pipeline/Camera.h"

namespace stalwyn::environment {

namespace {
// One shared callback that can be called, so requests need not pass an empty one.
const BaseEnvironment::FadeCallback& Nothing() {
    static const BaseEnvironment::FadeCallback nothing = [] {};
    return nothing;
}

/// A constraint's first source follows `target` when it has nothing to follow.
void FollowWhenFree(constraints::Constraint* constraint, const std::shared_ptr<engine::Node>& target) {
    // A constraint without a source slot is left alone; none is added.
    if (!constraint || constraint->sourceCount() < 1) return;
    auto source = constraint->GetSource(0);
    // The weak pointer is expired both when it was never set and when its node is gone, so a
    // source that still has a live target keeps it. The change is made on a local value and
    // reaches the constraint only through SetSource.
    if (source.sourceTransform.expired()) source.sourceTransform = target;
    constraint->SetSource(0, source);
}
}  // namespace

void CorvaneWeatherCtrl::Snow() {
    // The argument order matters, as the receiver reads by position: fade in or out, seconds, then
    // the sky's share of the fade.
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Snow, Nothing(),
                                         {fade, static_cast<double>(fadeTime), static_cast<double>(skyPercent)});
}

void CorvaneWeatherCtrl::Rain() {
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Rain, Nothing(),
                                         {fade, static_cast<double>(fadeTime), static_cast<double>(skyPercent)});
    // The request has already gone out by now, so without a rain driver set here only the camera
    // particle setup is skipped.
    if (!rain) return;
    auto camera = engine::Camera::main();
    auto cameraNode = camera && camera->node() ? camera->node()->shared() : nullptr;
    for (const auto& node : rain->m_RainCameraPS) {
        if (!node || !node->IsAlive()) continue;
        // With no main camera there is nothing to follow, so the object is hidden rather than
        // shown wherever it stands.
        if (!cameraNode) {
            node->SetActive(false);
            continue;
        }
        FollowWhenFree(node->GetComponent<constraints::PositionConstraint>().get(), cameraNode);
        FollowWhenFree(node->GetComponent<constraints::RotationConstraint>().get(), cameraNode);
        // Shown only after both constraints have been given their source.
        node->SetActive(true);
    }
}

void CorvaneWeatherCtrl::Clear() {
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Dust, Nothing(),
                                         {fade, static_cast<double>(fadeTime), static_cast<double>(skyPercent)});
}

void CorvaneWeatherCtrl::Flash() {
    // The stored switch decides the direction, so this same action also ends a flash when
    // m_FlashSwitch is false.
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Flash, Nothing(), {m_FlashSwitch});
}

void CorvaneWeatherCtrl::Day2Night() {
    EnvironmentDriver::EnableEnvironment(EnvironmentType::Day2Night, Nothing(), {fade, static_cast<double>(fadeTime)});
}

void CorvaneWeatherCtrl::Night2Day() {
    // Goes straight to the driver without a request, so neither fade nor fadeTime plays a part.
    if (dayAndNight && dayAndNight->IsAlive()) dayAndNight->DoInit();
}

void CorvaneWeatherCtrl::SetDirectLight(const std::shared_ptr<render::Light>& dirLight,
                                        const std::shared_ptr<render::Light>& fillLight) {
    if (!env) return;
    if (dirLight) env->m_LightData.m_MainLight = dirLight;
    if (fillLight) env->m_LightData.m_FillLight = fillLight;
}

// Written to the shared state at once and without clamping; readers such as LensFlareDriver see it
// at their next update, where 0.5 already counts as night.
void CorvaneWeatherCtrl::SetDayNightPer(float per) { EnvironmentGlobals::Day2NightPercentage = per; }

void CorvaneWeatherCtrl::DisableRainPS() {
    // Only hides the nodes; the rain weather itself goes on, and the next Rain action can show
    // them again.
    if (rain) weather::SetNodesActive(rain->m_RainCameraPS, false);
}

bool CorvaneWeatherCtrl::ReceiveAnimationEvent(const engine::AnimationEvent& event) {
    // Names must match exactly, including case. An unknown name returns false and does nothing,
    // and SetDirectLight has no entry because its lights do not come with the event.
    const std::string& name = event.functionName;
    if (name == "Snow") Snow();
    else if (name == "Rain") Rain();
    else if (name == "Clear") Clear();
    else if (name == "Flash") Flash();
    else if (name == "Day2Night") Day2Night();
    else if (name == "Night2Day") Night2Day();
    else if (name == "DisableRainPS") DisableRainPS();
    else if (name == "SetDayNightPer") SetDayNightPer(event.floatParameter);
    else return false;
    return true;
}

void RegisterCorvaneWeatherCtrlType() {
    static const bool registered = [] {
        reflect::EnsureRegistered();
        using C = CorvaneWeatherCtrl;
        // These names are what scripts and stored scenes refer to, so renaming one here breaks
        // them even if the C++ member stays the same.
        reflect::Class<C>("CorvaneWeatherCtrl")
            .Base<engine::Component>()
            .Field("fade", &C::fade)
            .Field("fadeTime", &C::fadeTime)
            .Field("snow", &C::snow)
            .Field("rain", &C::rain)
            .Field("flash", &C::flash)
            .Field("dust", &C::dust)
            .Field("env", &C::env)
            .Field("dayAndNight", &C::dayAndNight)
            .Field("skyPercent", &C::skyPercent)
            .Field("m_FlashSwitch", &C::m_FlashSwitch)
            // The actions scripts call on the component, as authoring calls them.
            .Method("Snow", &C::Snow)
            .Method("Rain", &C::Rain)
            .Method("Clear", &C::Clear)
            .Method("Flash", &C::Flash)
            .Method("Day2Night", &C::Day2Night)
            .Method("Night2Day", &C::Night2Day)
            .Method("SetDirectLight", &C::SetDirectLight)
            .Method("SetDayNightPer", &C::SetDayNightPer)
            .Method("DisableRainPS", &C::DisableRainPS);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::environment
