/*
 * Turns a light's stored states into live settings and shader globals. Enabled components stand in
 * a shared list in the order they were enabled, and the last one becomes current; when one is
 * disabled, the last of those remaining is activated again. ReActivate pushes out a component's
 * settings in full, while Update follows changes in direction, shadow type and blend value.
 * UseLerp decides whether the settings come from a single state or from a blend of two.
 */
#include "rendering/light/LightAddtiveComponent.h"

#include <algorithm>

#include "core/log/Log.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/RecordBuilder.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/LightmapSettings.h"

namespace stalwyn::rendering {

namespace {

// Raw pointers that own nothing, which is why both OnDisable and the destructor take the component
// out. The back of the list is the one enabled last.
std::vector<LightAddtiveComponent*>& Enabled() {
    static std::vector<LightAddtiveComponent*> components;
    return components;
}

LightAddtiveComponent*& Current() {
    static LightAddtiveComponent* current = nullptr;
    return current;
}

}  // namespace

void OutLineCtl::Update() const {
    // The global holds the difference from normal size: a scale of 1 sends 0, and 1.5 sends 0.5.
    render::Shader::SetGlobalFloat("_OutLineScale", OutLineScale - 1.0f);
}

LightAddtiveComponent::LightAddtiveComponent() : Component("LightAddtiveComponent") {
    // Starts with one default state, so index 0 is valid before any content is loaded.
    lightStates.push_back(std::make_shared<LightState>());
}

LightAddtiveComponent::~LightAddtiveComponent() {
    // A component destroyed while enabled has already left the list through OnDisable; this only
    // guards against a dangling current pointer.
    std::erase(Enabled(), this);
    if (Current() == this) Current() = nullptr;
}

const std::vector<LightAddtiveComponent*>& LightAddtiveComponent::AddtiveComponents() {
    return Enabled();
}

LightAddtiveComponent* LightAddtiveComponent::CurrentLightAddtiveComponent() {
    return Current();
}

void LightAddtiveComponent::ApplyLightState(int index) {
    if (index < 0 || index >= static_cast<int>(lightStates.size())) {
        engine::Console::LogError("Index out of range.");
        return;
    }
    // Picking a single state ends any blend; otherwise Update and UpdateParameters would go on
    // applying the blended values. The index is stored even if the entry is null, in which case
    // nothing is applied.
    UseLerp = false;
    stateIndex = index;
    if (lightStates[index]) ApplyLightState(*lightStates[index]);
}

void LightAddtiveComponent::ApplyLightState(const LightState& state) {
    // The locked pointer lives until the call returns, so the light cannot be destroyed halfway.
    // It is null when the light has gone.
    state.ApplySate(light.lock().get());
}

void LightAddtiveComponent::SetRetimeShadow(int mode) {
    auto driven = light.lock();
    // The range is checked before the cast, so no value outside 0 to 2 is turned into a shadow
    // type.
    if (!driven || mode < 0 || mode > 2) return;
    driven->shadows = static_cast<render::LightShadows>(mode);
}

void LightAddtiveComponent::UpdateShadowGlobalVariable() {
    auto driven = light.lock();
    if (!driven) return;
    render::Shader::SetGlobalFloat("_MainLightShadowsControl",
                                   driven->shadows != render::LightShadows::None ? 1.0f : 0.0f);
    // Remembering the published type lets CheckShadowTypeChanged stay idle until the light's type
    // differs again.
    previousShadowType = static_cast<int>(driven->shadows);
}

// Other code, such as HideRealtimeShadows, writes the light's shadow type directly. Comparing on
// each Update is how the shader global catches up with such writes.
void LightAddtiveComponent::CheckShadowTypeChanged() {
    auto driven = light.lock();
    if (driven && static_cast<int>(driven->shadows) != previousShadowType) UpdateShadowGlobalVariable();
}

void LightAddtiveComponent::ApplyLightStateLerp(int first, int second, float lerp) {
    const int count = static_cast<int>(lightStates.size());
    if (first < 0 || first >= count || second < 0 || second >= count) return;
    if (!lightStates[first] || !lightStates[second]) return;
    // A scratch state, created on first use and then reused, so blending alters neither of the two
    // stored states.
    if (!lightStateForLerp) lightStateForLerp = std::make_shared<LightState>();
    UseLerp = true;
    stateIndex = second;
    // At exactly 0 or 1 the stored state itself is applied and no blend is computed.
    if (lerp == 0.0f) {
        ApplyLightState(*lightStates[first]);
    } else if (lerp == 1.0f) {
        ApplyLightState(*lightStates[second]);
    } else {
        lightStateForLerp->LerpState(*lightStates[first], *lightStates[second], lerp);
        ApplyLightState(*lightStateForLerp);
    }
}

int LightAddtiveComponent::AddLightState(std::shared_ptr<LightState> state) {
    lightStates.push_back(std::move(state));
    // The index is a plain position: it goes down by one when a state before it is removed.
    return static_cast<int>(lightStates.size()) - 1;
}

bool LightAddtiveComponent::ShowErrInfo() {
    // Compares neighbours only: three states give the pairs 0-1 and 1-2. Writing i + 1 < size()
    // also keeps an empty list from wrapping around, as size() - 1 would. A null state counts as a
    // mismatch.
    for (size_t i = 0; i + 1 < lightStates.size(); ++i) {
        if (!lightStates[i] || !lightStates[i + 1] || !lightStates[i]->SchemeCompare(*lightStates[i + 1])) {
            info = "第" + std::to_string(i) + "个状态与第" + std::to_string(i + 1) + "个状态不一致";
            return true;
        }
    }
    return false;
}

void LightAddtiveComponent::GrabProbe() { m_LightProbes = render::LightmapSettings::lightProbes(); }

void LightAddtiveComponent::EnableProbe() {
    // Installs even a null set, unlike GetSceneLightProbeData, which leaves the current probes in
    // place when this component has none.
    render::LightmapSettings::setLightProbes(m_LightProbes);
    // A note, not a fault: it goes out as information.
    Log::LogInfo(m_LightProbes ? m_LightProbes->name() : std::string("null"), "light probes installed");
}

void LightAddtiveComponent::RemoveLightState(int index) {
    if (index < 0 || index >= static_cast<int>(lightStates.size())) return;
    // Later states move down by one and stateIndex is not adjusted, so apply a state that stays
    // before removing the active one, as SetMainLightControl does.
    lightStates.erase(lightStates.begin() + index);
}

// Chooses the node that stands for the character light's direction: the assigned one while it is
// alive and active itself, else the component's own. Reading, turning and publishing the direction
// all go through here, so they agree on the node.
engine::Node* LightAddtiveComponent::DirectionNode() const {
    if (auto dir = CharacterLightDir.lock(); dir && dir->IsAlive() && dir->activeSelf())
        return dir.get();
    return node();
}

void LightAddtiveComponent::SetPlayerLightQuaternion(Quaternion rotation) {
    if (engine::Node* n = DirectionNode()) n->setRotation(rotation);
}

Quaternion LightAddtiveComponent::GetPlayerLightQuaternion() const {
    engine::Node* n = DirectionNode();
    return n ? n->rotation() : math::Identity();
}

Vector3 LightAddtiveComponent::GetLightDir(const engine::Node& node) {
    const Matrix4x4 m = node.localToWorldMatrix();
    // This is the node's local -Z axis in world space. The w of 0 leaves out the translation: an
    // unrotated, unscaled node gives (0, 0, -1) wherever it stands. The result is not normalised,
    // so scale affects its length.
    return Vector3(m * Vector4(0.0f, 0.0f, -1.0f, 0.0f));
}

void LightAddtiveComponent::PublishLightDir() const {
    if (engine::Node* n = DirectionNode())
        render::Shader::SetGlobalVector("_CharacterLightDir", Vector4(GetLightDir(*n), 0.0f));
}

void LightAddtiveComponent::UpdateParameters() {
    if (UseLerp) {
        // Checking the index here, before the single-state call, keeps a stale stateIndex from
        // logging an error on reactivation.
        ApplyLightStateLerp(LerpIndices.x, LerpIndices.y, LerpValue);
    } else if (stateIndex >= 0 && stateIndex < static_cast<int>(lightStates.size())) {
        ApplyLightState(stateIndex);
    }
}

void LightAddtiveComponent::GetSceneLightProbeData() {
    if (m_LightProbes) render::LightmapSettings::setLightProbes(m_LightProbes);
}

// Shader globals and the installed light probes are shared by all components, so taking over means
// sending everything again, not just what changed here.
void LightAddtiveComponent::ReActivate() {
    Current() = this;
    UpdateParameters();
    GetSceneLightProbeData();
    PlanarShadowCtl.SetFadeOff();
    PlanarShadowCtl.SetFeature(true);
    PublishLightDir();
    UpdateShadowGlobalVariable();
}

void LightAddtiveComponent::RefreshLightProbes() {
    if (Enabled().empty()) return;
    Enabled().back()->ReActivate();
}

void LightAddtiveComponent::OnEnable() {
    Enabled().push_back(this);
    // A light that was already assigned is kept; the one on this node is just the fallback.
    if (light.expired()) light = node()->GetComponent<render::Light>();
    if (auto driven = light.lock()) previousShadowType = static_cast<int>(driven->shadows);
    ReActivate();
}

void LightAddtiveComponent::OnDisable() {
    // Has to happen first, so that the back of the list below can't be the component being
    // disabled.
    std::erase(Enabled(), this);
    PlanarShadowCtl.SetFeature(false);
    if (Enabled().empty()) {
        Current() = nullptr;
    } else {
        // With A, B and C enabled in that order, disabling C hands over to B. Disabling A
        // activates C again, although it was current already.
        Enabled().back()->ReActivate();
    }
}

void LightAddtiveComponent::Update() {
    PublishLightDir();
    if (engine::Node* n = DirectionNode()) PlanarShadowCtl.UpdateShadowDir(*n);
    olc.Update();
    CheckShadowTypeChanged();
    // Only the current component drives the blend, and only when LerpValue has moved. New
    // LerpIndices alone do not trigger it.
    if (Current() == this && UseLerp && LerpValue != previousLerpValue) {
        previousLerpValue = LerpValue;
        ApplyLightStateLerp(LerpIndices.x, LerpIndices.y, LerpValue);
    }
}

void RegisterLightAddtiveComponentType() {
    // The static's initialiser runs once, so repeated calls do not register the types again.
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Record<CustomScalar>("CustomScalar").Field("name", &CustomScalar::name).Field("value", &CustomScalar::value);
        reflect::Record<CustomColor>("CustomColor").Field("name", &CustomColor::name).Field("value", &CustomColor::value);
        using S = LightState;
        reflect::Record<S>("LightState")
            .Field("lightColor", &S::lightColor)
            .Field("lightIntensity", &S::lightIntensity)
            .Field("ShadowDarker", &S::ShadowDarker)
            .Field("RealTimeShadowDarker", &S::RealTimeShadowDarker)
            .Field("enableEnvAdjust", &S::enableEnvAdjust)
            .Field("envfilter", &S::envfilter)
            .Field("envHue", &S::envHue)
            .Field("envSaturation", &S::envSaturation)
            .Field("envValue", &S::envValue)
            .Field("CharacterShadowAtten", &S::CharacterShadowAtten)
            .Field("characterLightColor", &S::characterLightColor)
            .Field("characterEnvLightTint", &S::characterEnvLightTint)
            .Field("characterViewLightColor", &S::characterViewLightColor)
            .Field("characterRimColor", &S::characterRimColor)
            .Field("characterRimColorBlack", &S::characterRimColorBlack)
            .Field("indirectTint", &S::indirectTint)
            .Field("fogEnable", &S::fogEnable)
            .Field("fogColor", &S::fogColor)
            .Field("fogDensity", &S::fogDensity)
            .Field("effectTint01", &S::effectTint01)
            .Field("effectTint02", &S::effectTint02)
            .Field("effectTint03", &S::effectTint03)
            .Field("globalEmissionStrength", &S::globalEmissionStrength)
            .Field("customScalars", &S::customScalars)
            .Field("customColors", &S::customColors);
        using P = PlanarShadowCtl;
        reflect::Record<P>("PlanarShadowCtl")
            .Field("UsePlannarShadow", &P::UsePlannarShadow)
            .Field("ShadowColor", &P::ShadowColor)
            .Field("GroundPos", &P::GroundPos)
            .Field("PlanePivot", &P::PlanePivot)
            .Field("PlaneRotation", &P::PlaneRotation)
            .Field("FadeOffPlanarShader", &P::FadeOffPlanarShader)
            .Field("FadeRange", &P::FadeRange)
            .Field("GroundOffset", &P::GroundOffset);
        reflect::Record<OutLineCtl>("OutLineCtl").Field("OutLineScale", &OutLineCtl::OutLineScale);
        using L = LightAddtiveComponent;
        reflect::Class<L>("LightAddtiveComponent")
            .Base<engine::Component>()
            .Field("CharacterLightDir", &L::CharacterLightDir)
            .Field("stateIndex", &L::stateIndex)
            .Field("UseLerp", &L::UseLerp)
            .Field("LerpIndices", &L::LerpIndices)
            .Field("LerpValue", &L::LerpValue)
            // The states are held shared (blends and scripts keep them); content writes them by value.
            .Property(
                "lightStates",
                [](L& c) {
                    std::vector<LightState> out;
                    // A null entry is written as a default state instead of being skipped, so the
                    // positions that stateIndex and LerpIndices refer to stay the same.
                    for (const auto& s : c.lightStates) out.push_back(s ? *s : LightState{});
                    return out;
                },
                [](L& c, std::vector<LightState> states) {
                    // Builds new state objects, so anyone still holding an earlier shared pointer
                    // keeps the old state and no longer affects this component.
                    c.lightStates.clear();
                    for (auto& s : states) c.lightStates.push_back(std::make_shared<LightState>(std::move(s)));
                })
            .Field("PlanarShadowCtl", &L::PlanarShadowCtl)
            .Field("m_LightProbes", &L::m_LightProbes)
            .Field("light", &L::light)
            .Field("olc", &L::olc);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
