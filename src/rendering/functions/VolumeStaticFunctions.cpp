/*
 * Edits the active scene's lights, shadows and depth of field on behalf of scripts. Calls that
 * work on the scene look up its root afresh and go down to a light from there, and a failed lookup
 * ends the call quietly. SetMainLightControl is the one with memory: it records what it changed in
 * a process-wide LightControl and undoes that at the start of its next call. The text values it
 * takes go through ParseNumber and ParseVector.
 */
#include "rendering/functions/VolumeStaticFunctions.h"

#include "rendering/pipeline/RenderTextureRequire.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "assets/scenes/GameSceneManager.h"
#include "platform/engine/Node.h"
#include "platform/render/volume/DepthOfField.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/Shader.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeProfile.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "rendering/light/LightState.h"

namespace stalwyn {

using rendering::LightAddtiveComponent;
using rendering::LightState;

namespace {

// Holds what SetMainLightControl has to undo, together with the colour-copy count. The default
// values mean that nothing is overridden.
struct LightControl {
    Quaternion origRotation = math::Identity();
    // Whether a rotation was overridden: an original rotation that is the identity itself must
    // be turned back to as well, which the identity test alone would miss.
    bool rotationSaved = false;
    // Position of the temporary state in the component's list, or -1 for none. Index 0 is the
    // light's base state and is never recorded here.
    int lightStateIndex = -1;
    int colorCopyRequirements = 0;
};

LightControl& State() {
    static LightControl state;
    return state;
}

// Accepts a number with spaces or tabs around it and nothing else: " 1.5 " gives 1.5, while "1.5x"
// and blank text give no value.
std::optional<float> ParseNumber(const std::string& text) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (*begin == '\0') return std::nullopt;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so a stale ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const float value = std::strtof(begin, &end);
    if (end == begin || errno == ERANGE) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return std::nullopt;
    return value;
}

// Alpha is fixed at 1, and text that ParseVector rejects becomes opaque black.
Color ColorOf(const std::string& text) {
    const Vector3 v = VolumeStaticFunctions::ParseVector(text);
    return Color{v.x, v.y, v.z, 1.0f};
}

}  // namespace

Vector3 VolumeStaticFunctions::ParseVector(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty parts are kept, so a trailing comma counts: "1,2,3," splits into four parts and is
    // rejected by the size test.
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (parts.size() != 3) return Vector3(0.0f);
    Vector3 out(0.0f);
    for (int i = 0; i < 3; ++i) {
        const auto number = ParseNumber(parts[i]);
        // One bad part discards the whole vector: "1,x,3" gives (0, 0, 0), not (1, 0, 3).
        if (!number) return Vector3(0.0f);
        out[i] = *number;
    }
    return out;
}

// Replaces the whole record, so the colour-copy count returns to 0 as well. No light is touched,
// and an override still in the scene can no longer be undone from here.
void VolumeStaticFunctions::Reset() {
    State() = LightControl{};
}

std::shared_ptr<engine::Node> VolumeStaticFunctions::ActiveRoot() {
    const auto name = GameSceneManager::GetActiveSceneName();
    if (!name) return nullptr;
    auto root = GameSceneManager::GetSceneRootSceneNode(*name);
    return engine::IsAlive(root) ? root : nullptr;
}

std::shared_ptr<engine::Node> VolumeStaticFunctions::MainLightNode(const std::shared_ptr<engine::Node>& root) {
    if (!root) return nullptr;
    auto node = root->Find(kMainLightPath);
    return engine::IsAlive(node) ? node : nullptr;
}

std::shared_ptr<LightAddtiveComponent> VolumeStaticFunctions::MainLightComponent() {
    auto node = MainLightNode(ActiveRoot());
    return node ? node->GetComponent<LightAddtiveComponent>() : nullptr;
}

void VolumeStaticFunctions::SetDepthOfField(const std::shared_ptr<render::Volume>& volume, float start,
                                            float end, float maxRadius, bool highQuality) {
    // A missing volume is treated as the caller's error and throws, whereas a volume without a
    // profile or without depth of field is left alone.
    if (!engine::IsAlive(volume)) throw std::invalid_argument("SetDepthOfField: the volume is null");
    if (!volume->profile) return;
    std::shared_ptr<render::DepthOfField> dof;
    if (!volume->profile->TryGet(dof)) return;
    dof->gaussianStart.value = start;
    dof->gaussianEnd.value = end;
    dof->gaussianMaxRadius.value = maxRadius;
    dof->highQualitySampling.value = highQuality;
}

void VolumeStaticFunctions::HideScenePlannarShadow(bool isHide) {
    auto root = ActiveRoot();
    if (!root) return;
    auto light = root->Find("Light");
    if (!engine::IsAlive(light)) return;
    // Takes the component found under "Light" rather than following kMainLightPath, so this need
    // not be the main light.
    auto component = light->GetComponentInChildren<LightAddtiveComponent>();
    if (!component) return;
    component->PlanarShadowCtl.UsePlannarShadow = !isHide;
    if (isHide)
        component->PlanarShadowCtl.Disable();
    else
        component->PlanarShadowCtl.Enable();
}

void VolumeStaticFunctions::HideRealtimeShadows(bool isHide) {
    auto root = ActiveRoot();
    if (!root) return;
    auto component = root->GetComponentInChildren<LightAddtiveComponent>();
    if (!component || component->node() == nullptr) return;
    auto light = component->node()->GetComponent<render::Light>();
    // Showing shadows again sets Hard whatever type was there before hiding, because the earlier
    // type is not stored. Lights that aren't directional are left as they are.
    if (light && light->type == render::LightType::Directional)
        light->shadows = isHide ? render::LightShadows::None : render::LightShadows::Hard;
}

// Brings a directional main light back to hard shadows, whether they were off or of another type.
void VolumeStaticFunctions::CheckDisableRealtimeShadows() {
    auto node = MainLightNode(ActiveRoot());
    auto light = node ? node->GetComponent<render::Light>() : nullptr;
    if (light && light->type == render::LightType::Directional &&
        light->shadows != render::LightShadows::Hard)
        light->shadows = render::LightShadows::Hard;
}

void VolumeStaticFunctions::SetVolumeMirro(bool isMirro) {
    render::Shader::SetGlobalFloat("_Mirro", isMirro ? 1.0f : 0.0f);
}

std::shared_ptr<engine::Node> VolumeStaticFunctions::GetMainLightCharacterLightDir() {
    auto component = MainLightComponent();
    if (!component) return nullptr;
    // The component holds this node weakly, so it may have gone since it was set; the caller then
    // gets null.
    auto node = component->CharacterLightDir.lock();
    return engine::IsAlive(node) ? node : nullptr;
}

void VolumeStaticFunctions::SetMainLightCharacterLightDir(const std::shared_ptr<engine::Node>& transform) {
    if (auto component = MainLightComponent()) component->CharacterLightDir = transform;
}

void VolumeStaticFunctions::SetMainLightCharacterLightParams(const std::shared_ptr<render::Light>& light) {
    if (!engine::IsAlive(light) || light->node() == nullptr) return;
    auto given = light->node()->GetComponent<LightAddtiveComponent>();
    if (!given || given->lightStates.empty() || !given->lightStates[0]) return;
    auto mainNode = MainLightNode(ActiveRoot());
    auto main = mainNode ? mainNode->GetComponent<LightAddtiveComponent>() : nullptr;
    // The checks on both lights come before the first write, so a failed call leaves the main
    // light wholly unchanged.
    if (!main || main->lightStates.empty()) return;
    mainNode->setPosition(light->node()->position());
    mainNode->setRotation(light->node()->rotation());
    mainNode->setLocalScale(light->node()->localScale());
    // Copies the pointer, not the state: afterwards both components share one LightState, and an
    // edit made through either shows in both.
    main->lightStates[0] = given->lightStates[0];
    main->ApplyLightState(0);
}

// Works in two steps: first undo what the previous call left, then apply the new parameters.
// Overrides therefore replace one another and do not pile up.
void VolumeStaticFunctions::SetMainLightControl(bool isReset, const std::optional<LightParams>& params) {
    auto mainNode = MainLightNode(ActiveRoot());
    if (!mainNode || !mainNode->GetComponent<render::Light>()) return;
    auto L = mainNode->GetComponent<LightAddtiveComponent>();
    if (!L) return;
    LightControl& state = State();

    // Must come before the removal below. It moves the component's stateIndex back to 0, which
    // would otherwise still name the temporary state after that is erased.
    L->ApplyLightState(0);
    // The dot product is the cosine of half the angle between the rotations, so a 90 degree turn
    // gives about 0.707 and counts as different. The absolute value is needed because q and -q are
    // the same rotation.
    if (state.rotationSaved || !(std::abs(glm::dot(state.origRotation, math::Identity())) > 0.999999f)) {
        L->SetPlayerLightQuaternion(state.origRotation);
        state.origRotation = math::Identity();
        state.rotationSaved = false;
    }
    if (state.lightStateIndex >= 1) {
        L->RemoveLightState(state.lightStateIndex);
        state.lightStateIndex = -1;
    }
    // A reset, or a call without parameters, ends here with the undo already done.
    if (!params || isReset) return;

    if (auto rot = params->find("rot"); rot != params->end()) {
        // Read after the undo above, so this is the light's own rotation and not one left by an
        // earlier override.
        state.origRotation = L->GetPlayerLightQuaternion();
        state.rotationSaved = true;
        L->SetPlayerLightQuaternion(math::Euler(ParseVector(rot->second)));
    }
    bool other = false;
    // A dictionary holding just "rot" needs no temporary state; any other key, even one not looked
    // up below, leads to one.
    for (const auto& [key, value] : *params) other = other || key != "rot";
    if (!other) return;

    // A copy by value, so the overrides below cannot alter state 0. An empty list or a null entry
    // falls back to LightState's defaults.
    const LightState base = !L->lightStates.empty() && L->lightStates[0] ? *L->lightStates[0] : LightState{};
    // Takes over the fields listed here; others, such as fogColor and customScalars, keep
    // LightState's defaults.
    auto fresh = std::make_shared<LightState>();
    fresh->lightColor = base.lightColor;
    fresh->lightIntensity = base.lightIntensity;
    fresh->ShadowDarker = base.ShadowDarker;
    fresh->enableEnvAdjust = base.enableEnvAdjust;
    fresh->envfilter = base.envfilter;
    fresh->envHue = base.envHue;
    fresh->envSaturation = base.envSaturation;
    fresh->envValue = base.envValue;
    fresh->CharacterShadowAtten = base.CharacterShadowAtten;
    fresh->characterLightColor = base.characterLightColor;
    fresh->characterEnvLightTint = base.characterEnvLightTint;
    fresh->characterRimColor = base.characterRimColor;
    fresh->characterRimColorBlack = base.characterRimColorBlack;

    // Bad numbers and bad colours end differently: "intensity" set to "abc" keeps the base value,
    // but "color" set to "abc" becomes black through ColorOf.
    auto number = [&](const char* key, float& field) {
        if (auto it = params->find(key); it != params->end())
            if (auto n = ParseNumber(it->second)) field = *n;
    };
    auto color = [&](const char* key, Color& field) {
        if (auto it = params->find(key); it != params->end()) field = ColorOf(it->second);
    };
    color("color", fresh->lightColor);
    number("intensity", fresh->lightIntensity);
    number("shadowDarker", fresh->ShadowDarker);
    number("characterShadowAtten", fresh->CharacterShadowAtten);
    color("characterLightColor", fresh->characterLightColor);
    color("characterEnvLightTint", fresh->characterEnvLightTint);
    color("characterRimColor", fresh->characterRimColor);
    color("characterRimColorBlack", fresh->characterRimColorBlack);
    if (auto it = params->find("envfilter"); it != params->end()) {
        fresh->envfilter = ColorOf(it->second);
        // Giving a filter also switches the adjustment on, even if the base state had it off.
        fresh->enableEnvAdjust = true;
    }
    // The index is kept so that the next call can remove the state: with one state in the list,
    // the new one gets index 1.
    state.lightStateIndex = L->AddLightState(fresh);
    L->ApplyLightState(state.lightStateIndex);
}

void VolumeStaticFunctions::SetPipelineColorCopyEnable(bool isEnable) {
    State().colorCopyRequirements += isEnable ? 1 : -1;
    // The pipeline's opaque copy follows the same demand.
    auto& demand = rendering::RenderTextureRequireManager::Instance();
    if (isEnable)
        demand.AddRequire(rendering::OpaqueTexture);
    else
        demand.DecRequire(rendering::OpaqueTexture);
}

int VolumeStaticFunctions::colorCopyRequirements() {
    return State().colorCopyRequirements;
}

}  // namespace stalwyn
