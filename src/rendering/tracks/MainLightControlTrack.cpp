/*
 * Lets a skill clip override a light's colours, intensity, shadow values and rotation while it
 * plays. The reader fills a clip's template, CreateBehaviour copies it into a playable, and the
 * first ProcessFrame that finds a component on the light binds to it and adds the temporary state.
 * Later frames look that state up again, rewrite the enabled fields and apply it. OnBehaviourPause
 * undoes this and drops the binding, so a later ProcessFrame binds afresh. ExportLua works from
 * the template alone.
 */
#include "rendering/tracks/MainLightControlTrack.h"

#include <algorithm>

#include "platform/engine/Node.h"
#include "platform/render/lighting/Light.h"
#include "platform/timeline/TrackTypes.h"
#include "sequences/skill/CommonFuns.h"
#include "sequences/skill/SkillJson.h"

namespace stalwyn::rendering {

namespace {

std::shared_ptr<engine::Object> LightOn(engine::Node& node) { return node.GetComponent<render::Light>(); }

std::shared_ptr<engine::PlayableAsset> ReadMainLight(const nlohmann::json& fields, std::string_view path) {
    namespace j = skilljson;
    // A field read below needs its name in this list as well.
    j::OnlyKeys(fields, path,
                {"useRotation", "eulerAngles", "useLightColor", "lightColor", "useLightIntensity", "lightIntensity",
                 "useShadowDarker", "ShadowDarker", "useCharacterShadowAtten", "CharacterShadowAtten",
                 "useCharacterLightColor", "characterLightColor", "useCharacterEnvLightTint", "characterEnvLightTint",
                 "useCharacterRimColor", "characterRimColor", "useCharacterRimColorBlack", "characterRimColorBlack",
                 "enableLerp"});
    auto clip = std::make_shared<MainLightControlClip>();
    auto& t = clip->template_;
    // The switches fall back to false and the values to the template's own defaults, so a value
    // given without its switch is stored but not written to the light.
    t.useRotation = j::Bool(fields, "useRotation", false, path);
    t.eulerAngles = j::Vec3(fields, "eulerAngles", t.eulerAngles, path);
    t.useLightColor = j::Bool(fields, "useLightColor", false, path);
    t.lightColor = j::Colour(fields, "lightColor", t.lightColor, path);
    t.useLightIntensity = j::Bool(fields, "useLightIntensity", false, path);
    t.lightIntensity = j::Number(fields, "lightIntensity", t.lightIntensity, path);
    t.useShadowDarker = j::Bool(fields, "useShadowDarker", false, path);
    t.ShadowDarker = j::Number(fields, "ShadowDarker", t.ShadowDarker, path);
    t.useCharacterShadowAtten = j::Bool(fields, "useCharacterShadowAtten", false, path);
    t.CharacterShadowAtten = j::Number(fields, "CharacterShadowAtten", t.CharacterShadowAtten, path);
    t.useCharacterLightColor = j::Bool(fields, "useCharacterLightColor", false, path);
    t.characterLightColor = j::Colour(fields, "characterLightColor", t.characterLightColor, path);
    t.useCharacterEnvLightTint = j::Bool(fields, "useCharacterEnvLightTint", false, path);
    t.characterEnvLightTint = j::Colour(fields, "characterEnvLightTint", t.characterEnvLightTint, path);
    t.useCharacterRimColor = j::Bool(fields, "useCharacterRimColor", false, path);
    t.characterRimColor = j::Colour(fields, "characterRimColor", t.characterRimColor, path);
    t.useCharacterRimColorBlack = j::Bool(fields, "useCharacterRimColorBlack", false, path);
    t.characterRimColorBlack = j::Colour(fields, "characterRimColorBlack", t.characterRimColorBlack, path);
    t.enableLerp = j::Bool(fields, "enableLerp", false, path);
    return clip;
}

}  // namespace

std::shared_ptr<LightState> MainLightControlBehaviour::CopyState(const LightState& state) {
    // Copied field by field, so later writes to the temporary state leave the source alone. A
    // field left off this list would hold LightState's default in the copy.
    auto copy = std::make_shared<LightState>();
    copy->lightColor = state.lightColor;
    copy->lightIntensity = state.lightIntensity;
    copy->ShadowDarker = state.ShadowDarker;
    copy->CharacterShadowAtten = state.CharacterShadowAtten;
    copy->characterLightColor = state.characterLightColor;
    copy->characterEnvLightTint = state.characterEnvLightTint;
    copy->characterRimColor = state.characterRimColor;
    copy->characterRimColorBlack = state.characterRimColorBlack;
    copy->enableEnvAdjust = state.enableEnvAdjust;
    copy->envfilter = state.envfilter;
    copy->envHue = state.envHue;
    copy->envSaturation = state.envSaturation;
    copy->envValue = state.envValue;
    return copy;
}

int MainLightControlBehaviour::CurrentIndex(const LightAddtiveComponent& component) const {
    if (!_state) return -1;
    const auto& states = component.lightStates;
    // Compares pointers, not values, so two clips holding equal copies still find their own entry.
    const auto it = std::find(states.begin(), states.end(), _state);
    return it == states.end() ? -1 : static_cast<int>(it - states.begin());
}

void MainLightControlBehaviour::BindingLightAddtive(render::Light* light) {
    // A live binding is kept even when a different light is passed in. Without one, a null light
    // or a light with no node leaves the clip unbound, and the next frame tries again.
    if (light == nullptr || engine::IsAlive(_lightAddtive.lock()) || light->node() == nullptr) return;
    auto component = light->node()->GetComponent<LightAddtiveComponent>();
    if (!component) return;
    _lightAddtive = component;
    // Read before this clip turns the light, since OnBehaviourPause puts this rotation back.
    _origRotation = light->node()->rotation();
    const auto& states = component->lightStates;
    // An empty list or a null first entry gives a default LightState. The base is taken by value,
    // before AddLightState changes the list that states refers to.
    const LightState base = !states.empty() && states.front() ? *states.front() : LightState();
    _state = CopyState(base);
    _lightStateIndex = component->AddLightState(_state);
}

void MainLightControlBehaviour::ProcessFrame(engine::Playable, const engine::FrameData&, engine::Object* playerData) {
    auto* light = dynamic_cast<render::Light*>(playerData);
    BindingLightAddtive(light);
    auto component = _lightAddtive.lock();
    // Without a binding the frame ends here, before _state is dereferenced. A successful lock
    // keeps the component in memory for the rest of the call.
    if (light == nullptr || !engine::IsAlive(component) || _lightStateIndex < 0) return;
    const int index = CurrentIndex(*component);
    if (index < 0) return;  // someone took the state out
    // Entries before this one may have gone since the last frame: a state added at 3 stands at 2
    // once entry 1 is removed.
    _lightStateIndex = index;
    // The rotation goes straight to the component and not into the state, so it has to be restored
    // separately at the end.
    if (useRotation) component->SetPlayerLightQuaternion(math::Euler(eulerAngles));
    LightState& state = *_state;
    // A disabled field keeps what was copied from the first state at binding, and that value is
    // applied with the rest.
    if (useLightColor) state.lightColor = lightColor;
    if (useLightIntensity) state.lightIntensity = lightIntensity;
    if (useShadowDarker) state.ShadowDarker = ShadowDarker;
    if (useCharacterShadowAtten) state.CharacterShadowAtten = CharacterShadowAtten;
    if (useCharacterLightColor) state.characterLightColor = characterLightColor;
    if (useCharacterEnvLightTint) state.characterEnvLightTint = characterEnvLightTint;
    if (useCharacterRimColor) state.characterRimColor = characterRimColor;
    if (useCharacterRimColorBlack) state.characterRimColorBlack = characterRimColorBlack;
    component->ApplyLightState(_lightStateIndex);
}

void MainLightControlBehaviour::OnBehaviourPause(engine::Playable, const engine::FrameData&) {
    auto component = _lightAddtive.lock();
    if (engine::IsAlive(component)) {
        if (!component->lightStates.empty()) {
            // Done before the removal, so the first state is applied by the time the temporary one
            // leaves the list. Removing a later entry does not move index 0.
            component->ApplyLightState(0);
            // A state that landed first (the list was empty) stays as the component's first.
            const int index = CurrentIndex(*component);
            if (index > 0) {
                component->RemoveLightState(index);
                _lightStateIndex = -1;
            } else if (index == 0) {
                _lightStateIndex = 0;
            }
        }
        // Outside the check for an empty list, because the rotation is owed back even when no
        // state is left.
        if (useRotation) component->SetPlayerLightQuaternion(_origRotation);
    }
    _lightAddtive.reset();
    // Gives up this clip's share only; a state that stayed as the component's first lives on in
    // its list.
    _state.reset();
}

std::shared_ptr<engine::PlayableBehaviour> MainLightControlClip::CreateBehaviour(engine::PlayableDirector&, engine::Node*) {
    // Each playable gets its own copy, so binding one leaves the template and the other playables
    // unbound.
    return std::make_shared<MainLightControlBehaviour>(template_);
}

std::string MainLightControlClip::ExportLua() const {
    // Each enabled field is a piece followed by ", "; every trailing comma and space goes before
    // the close (with no field, the space after the brace too: "cfg = { }").
    const MainLightControlBehaviour& t = template_;
    std::string out = "cfg = { ";
    // Some export keys differ from the ones ReadMainLight takes: eulerAngles becomes rot, and
    // lightIntensity becomes intensity.
    auto piece = [&out](const char* key, const std::string& value) {
        out += key;
        out += " = ";
        out += value;
        out += ", ";
    };
    if (t.useRotation) piece("rot", CommonFuns::ConvertLuaVet3ToStr(t.eulerAngles));
    if (t.useLightColor) piece("color", CommonFuns::ConvertLuaVet3ToStr(t.lightColor));
    if (t.useLightIntensity) piece("intensity", CommonFuns::FormatNumber(t.lightIntensity));
    if (t.useShadowDarker) piece("shadowDarker", CommonFuns::FormatNumber(t.ShadowDarker));
    if (t.useCharacterShadowAtten) piece("characterShadowAtten", CommonFuns::FormatNumber(t.CharacterShadowAtten));
    if (t.useCharacterLightColor) piece("characterLightColor", CommonFuns::ConvertLuaVet3ToStr(t.characterLightColor));
    if (t.useCharacterEnvLightTint)
        piece("characterEnvLightTint", CommonFuns::ConvertLuaVet3ToStr(t.characterEnvLightTint));
    if (t.useCharacterRimColor) piece("characterRimColor", CommonFuns::ConvertLuaVet3ToStr(t.characterRimColor));
    if (t.useCharacterRimColorBlack)
        piece("characterRimColorBlack", CommonFuns::ConvertLuaVet3ToStr(t.characterRimColorBlack));
    while (!out.empty() && (out.back() == ',' || out.back() == ' ')) out.pop_back();
    // With intensity alone, "cfg = { intensity = X, " has been trimmed to "cfg = { intensity = X"
    // and is closed here.
    out += " }";
    return out;
}

void MainLightControlClip::RegisterTrack() {
    // No makeMixer is given, unlike for the graphics-set track: each clip's behaviour writes to
    // the light itself.
    engine::TrackType type;
    type.name = "MainLightControlTrack";
    type.targetType = "Light";
    type.bindingOn = &LightOn;
    type.readClip = &ReadMainLight;
    engine::TrackTypes::Register(std::move(type));
}

}  // namespace stalwyn::rendering
