/*
 * Drives one light, and the shader globals that follow it, from a list of LightState entries.
 * Enabled components stand in one shared list in the order they were enabled; the last becomes
 * current through ReActivate, which applies its state, probes, planar shadow values, light
 * direction and shadow flag. When one is disabled, the last one remaining is activated again and
 * takes over. Update republishes direction, outline scale and shadow changes, and re-applies a
 * lerp only for the current component. The list holds raw pointers, so a component must leave it
 * before it is destroyed.
 */
#include "rendering/LightAddtiveComponent.h"

#include <algorithm>

#include "core/log/Log.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/Shader.h"
#include "platform/render/lighting/LightmapSettings.h"

namespace stalwyn::rendering {

namespace {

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
    // The shader gets the offset from normal size: an OutLineScale of 1 sends 0, and 1.5 sends
    // 0.5.
    render::Shader::SetGlobalFloat("_OutLineScale", OutLineScale - 1.0f);
}

LightAddtiveComponent::LightAddtiveComponent() : Component("LightAddtiveComponent") {
    // Every component starts with one state, so index 0 is valid before anything is added.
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

// Selecting a state by index ends any lerp. The index is recorded even when its entry is null, in
// which case the light is left as it was.
void LightAddtiveComponent::ApplyLightState(int index) {
    if (index < 0 || index >= static_cast<int>(lightStates.size())) {
        engine::Console::LogError("Index out of range.");
        return;
    }
    UseLerp = false;
    stateIndex = index;
    if (lightStates[index]) ApplyLightState(*lightStates[index]);
}

void LightAddtiveComponent::ApplyLightState(const LightState& state) {
    state.ApplySate(light.lock().get());
}

// Accepts modes 0 to 2 and ignores others. Only the light is changed here; the shader flag follows
// when Update next runs CheckShadowTypeChanged.
void LightAddtiveComponent::SetRetimeShadow(int mode) {
    auto driven = light.lock();
    if (!driven || mode < 0 || mode > 2) return;
    driven->shadows = static_cast<render::LightShadows>(mode);
}

void LightAddtiveComponent::UpdateShadowGlobalVariable() {
    auto driven = light.lock();
    if (!driven) return;
    render::Shader::SetGlobalFloat("_MainLightShadowsControl",
                                   driven->shadows != render::LightShadows::None ? 1.0f : 0.0f);
    // Remembering the published type lets CheckShadowTypeChanged skip the global while the light's
    // mode stays the same.
    previousShadowType = static_cast<int>(driven->shadows);
}

void LightAddtiveComponent::CheckShadowTypeChanged() {
    auto driven = light.lock();
    if (driven && static_cast<int>(driven->shadows) != previousShadowType) UpdateShadowGlobalVariable();
}

// Bad indices or null entries return before anything changes. At exactly 0 or 1 the stored state
// is applied directly; a value between, such as 0.25, is blended into lightStateForLerp, so
// neither stored state is altered. In all cases stateIndex becomes the second index.
void LightAddtiveComponent::ApplyLightStateLerp(int first, int second, float lerp) {
    const int count = static_cast<int>(lightStates.size());
    if (first < 0 || first >= count || second < 0 || second >= count) return;
    if (!lightStates[first] || !lightStates[second]) return;
    if (!lightStateForLerp) lightStateForLerp = std::make_shared<LightState>();
    UseLerp = true;
    stateIndex = second;
    if (lerp == 0.0f) {
        ApplyLightState(*lightStates[first]);
    } else if (lerp == 1.0f) {
        ApplyLightState(*lightStates[second]);
    } else {
        lightStateForLerp->LerpState(*lightStates[first], *lightStates[second], lerp);
        ApplyLightState(*lightStateForLerp);
    }
}

// Returns the new entry's index: on a freshly constructed component the first call gives 1, since
// the constructor filled 0.
int LightAddtiveComponent::AddLightState(std::shared_ptr<LightState> state) {
    lightStates.push_back(std::move(state));
    return static_cast<int>(lightStates.size()) - 1;
}

// Compares neighbours only and stops at the first pair that differs or holds a null. If states 1
// and 2 are the first mismatch, info names 1 and 2. Fewer than two states give false. Writing i +
// 1 < size avoids the unsigned wrap that size - 1 would have on an empty list.
bool LightAddtiveComponent::ShowErrInfo() {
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
    // Installs the stored probes even when they are null, unlike GetSceneLightProbeData, which
    // then leaves the present ones in place.
    render::LightmapSettings::setLightProbes(m_LightProbes);
    // A note, not a fault: it goes out as information.
    Log::LogInfo(m_LightProbes ? m_LightProbes->name() : std::string("null"), "light probes installed");
}

void LightAddtiveComponent::RemoveLightState(int index) {
    if (index < 0 || index >= static_cast<int>(lightStates.size())) return;
    lightStates.erase(lightStates.begin() + index);
}

// CharacterLightDir takes precedence while it is alive and active itself; otherwise the
// component's own node gives the direction.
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
    // With w at 0 the node's position has no effect. An unrotated node of unit scale gives (0, 0,
    // -1), the reverse of its z axis; the result isn't normalized, so scale changes its length.
    return Vector3(m * Vector4(0.0f, 0.0f, -1.0f, 0.0f));
}

void LightAddtiveComponent::PublishLightDir() const {
    if (engine::Node* n = DirectionNode())
        render::Shader::SetGlobalVector("_CharacterLightDir", Vector4(GetLightDir(*n), 0.0f));
}

void LightAddtiveComponent::UpdateParameters() {
    if (UseLerp) {
        ApplyLightStateLerp(LerpIndices.x, LerpIndices.y, LerpValue);
    } else if (stateIndex >= 0 && stateIndex < static_cast<int>(lightStates.size())) {
        ApplyLightState(stateIndex);
    }
}

void LightAddtiveComponent::GetSceneLightProbeData() {
    if (m_LightProbes) render::LightmapSettings::setLightProbes(m_LightProbes);
}

// Runs when a component is enabled, when it takes over from a disabled one, and on a probe
// refresh. The shadow flag goes last, so it is read from the light after the state has been
// applied.
void LightAddtiveComponent::ReActivate() {
    Current() = this;
    UpdateParameters();
    GetSceneLightProbeData();
    PlanarShadowCtl.SetFadeOff();
    PlanarShadowCtl.SetFeature(true);
    PublishLightDir();
    UpdateShadowGlobalVariable();
}

// Repeats the whole activation of the most recently enabled component, not just its probes.
void LightAddtiveComponent::RefreshLightProbes() {
    if (Enabled().empty()) return;
    Enabled().back()->ReActivate();
}

void LightAddtiveComponent::OnEnable() {
    Enabled().push_back(this);
    // A light assigned beforehand is kept; the node is searched only when there is none or it has
    // gone.
    if (light.expired()) light = node()->GetComponent<render::Light>();
    if (auto driven = light.lock()) previousShadowType = static_cast<int>(driven->shadows);
    ReActivate();
}

void LightAddtiveComponent::OnDisable() {
    std::erase(Enabled(), this);
    PlanarShadowCtl.SetFeature(false);
    // With A, B and C enabled in that order, disabling C hands over to B, while disabling A
    // applies C again.
    if (Enabled().empty()) {
        Current() = nullptr;
    } else {
        Enabled().back()->ReActivate();
    }
}

void LightAddtiveComponent::Update() {
    PublishLightDir();
    if (engine::Node* n = DirectionNode()) PlanarShadowCtl.UpdateShadowDir(*n);
    olc.Update();
    CheckShadowTypeChanged();
    // Comparing with the last applied value saves re-applying an unchanged lerp each update.
    if (Current() == this && UseLerp && LerpValue != previousLerpValue) {
        previousLerpValue = LerpValue;
        ApplyLightStateLerp(LerpIndices.x, LerpIndices.y, LerpValue);
    }
}

void RegisterLightAddtiveComponentType() {
    // The static initializer runs once, so repeated calls don't register the class again.
    static const bool registered = [] {
        reflect::EnsureRegistered();
        reflect::Class<LightAddtiveComponent>("LightAddtiveComponent")
            .Base<engine::Component>()
            .Field("stateIndex", &LightAddtiveComponent::stateIndex)
            .Field("UseLerp", &LightAddtiveComponent::UseLerp)
            .Field("LerpValue", &LightAddtiveComponent::LerpValue);
        return true;
    }();
    (void)registered;
}

}  // namespace stalwyn::rendering
