/*
 * Fades a light between its current intensity and a target. Play and Stop only choose the target
 * through FadeTo, and Update then moves the light a little each frame until _runDuration is used
 * up. The fade therefore outlasts the Stop call, even though the controller clears the running
 * flag at once.
 */
#include "sequences/scene/SceneActionCloseLight.h"

#include "platform/reflect/ClassBuilder.h"
#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace stalwyn {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// Replaces whatever binding held with the light on the action's own node, then records the
// intensity Stop fades back to.
void SceneActionCloseLight::Init() {
    binding = node() != nullptr ? node()->GetComponent<render::Light>() : nullptr;
    if (render::Light* l = light()) _srcIntensity = _startIntensity = _endIntensity = l->intensity;
}

void SceneActionCloseLight::Play() { FadeTo(0.0f); }

void SceneActionCloseLight::Stop() { FadeTo(_srcIntensity); }

void SceneActionCloseLight::FadeTo(float end) {
    render::Light* l = light();
    if (l == nullptr) return;
    // Starting from the present intensity keeps the light from jumping when Stop interrupts a fade
    // that is half done.
    _startIntensity = l->intensity;
    _endIntensity = end;
    // Also set when duration is 0 or less, which ends an older fade that Update would otherwise
    // carry on.
    _runDuration = duration;
    if (duration <= 0.0f) l->intensity = end;
}

void SceneActionCloseLight::Update() {
    render::Light* l = light();
    if (l == nullptr || _runDuration <= 0.0f) return;
    // With duration 2, 1.5 seconds left, start 4 and end 0, the factor is 1 - 0.75 = 0.25 and the
    // intensity 3. The clamp matters when duration is shortened during a fade and the quotient
    // exceeds 1.
    l->intensity = _startIntensity + (_endIntensity - _startIntensity) * Clamp01(1.0f - _runDuration / duration);
    _runDuration -= engine::Time::unscaledDeltaTime();
    if (_runDuration <= 0.0f) l->intensity = _endIntensity;
}

void SceneActionCloseLight::StepPlay(float totalTime, float time) {
    if (render::Light* l = light())
        l->intensity = _startIntensity + Clamp01(1.0f - time / totalTime) * (_endIntensity - _startIntensity);
}

void RegisterSceneActionCloseLightType() {
    reflect::Class<SceneActionCloseLight>("SceneActionCloseLight")
        .Base<SceneActionBehaviour>()
        .Field("binding", &SceneActionCloseLight::binding)
        .Field("duration", &SceneActionCloseLight::duration);
}

}  // namespace stalwyn
