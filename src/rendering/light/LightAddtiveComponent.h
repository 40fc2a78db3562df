#pragma once
// The light-state component of a scene's main light: a list of light states, the applied one and
// an optional blend between two. Several can be enabled at once; the one enabled last is current,
// and disabling any makes the last remaining one current again and re-applies it. Every enabled
// component publishes the character-light direction each frame. Applying a state gives the
// driven light its colour and intensity; the light's shadow mode is published to the shaders as
// "_MainLightShadowsControl" whenever it changes.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/lighting/LightProbes.h"
#include "rendering/light/LightState.h"
#include "rendering/light/PlanarShadowCtl.h"

namespace stalwyn::engine {
class Node;
}
namespace stalwyn::render {
class Light;
}

namespace stalwyn::rendering {

class OutLineCtl {
public:
    using ContentRecord = void;
    float OutLineScale = 1.0f;
    void Update() const;
};

class LightAddtiveComponent : public engine::Component {
public:
    LightAddtiveComponent();
    ~LightAddtiveComponent() override;

    std::string info;
    std::weak_ptr<engine::Node> CharacterLightDir;
    int stateIndex = 0;
    bool UseLerp = false;
    glm::ivec2 LerpIndices{0, 0};
    float LerpValue = 0.0f;
    std::vector<std::shared_ptr<LightState>> lightStates;
    rendering::PlanarShadowCtl PlanarShadowCtl;
    std::shared_ptr<render::LightProbes> m_LightProbes;
    OutLineCtl olc;
    /// The light driven; taken from the component's own node when it is enabled without one.
    std::weak_ptr<render::Light> light;

    /// Logs "Index out of range." and changes nothing for an index outside the list.
    void ApplyLightState(int index);
    /// Applies a state object; the applied index and blend flag stay.
    void ApplyLightState(const LightState& state);
    /// Ignored unless both indices are in the list.
    void ApplyLightStateLerp(int firstIndex, int secondIndex, float lerp);
    /// Appends and returns the new index; nothing is applied.
    int AddLightState(std::shared_ptr<LightState> state);
    /// An index outside the list is ignored; nothing is applied.
    void RemoveLightState(int index);
    void SetPlayerLightQuaternion(Quaternion rotation);
    Quaternion GetPlayerLightQuaternion() const;
    /// Sets the light's shadow mode (none 0, hard 1, soft 2) when the light is known; other
    /// values are ignored.
    void SetRetimeShadow(int mode);
    /// "_MainLightShadowsControl" = 1 when the light casts shadows, else 0 (when the light is
    /// known), and remembers the mode.
    void UpdateShadowGlobalVariable();
    /// Publishes the shadow mode again when the light's mode changed since it was last published.
    void CheckShadowTypeChanged();

    void ReActivate();
    void UpdateParameters();
    void GetSceneLightProbeData();
    static Vector3 GetLightDir(const engine::Node& node);

    // Inspector support.
    /// Compares each state with the next by their custom value names; at the first pair that
    /// differs `info` tells which and the result is true.
    bool ShowErrInfo();
    /// Keeps the scene's installed light-probe set as this component's.
    void GrabProbe();
    /// Installs this component's light-probe set and notes it in the log under the set's name.
    void EnableProbe();

    /// Makes the last enabled component current again and re-activates it; nothing when none is.
    static void RefreshLightProbes();
    /// Enabled components, in the order they were enabled.
    static const std::vector<LightAddtiveComponent*>& AddtiveComponents();
    static LightAddtiveComponent* CurrentLightAddtiveComponent();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// CharacterLightDir while it is set and its own flag is on, else this component's node.
    engine::Node* DirectionNode() const;
    void PublishLightDir() const;

    std::shared_ptr<LightState> lightStateForLerp;
    float previousLerpValue = 0.0f;
    int previousShadowType = 0;  // the light's shadow mode when last published
};

void RegisterLightAddtiveComponentType();

}  // namespace stalwyn::rendering
