#pragma once
// Small components on scene and effect templates that feed values into the materials of their own
// renderers, often animated by clips or timelines. Most write shared materials, so every renderer
// sharing one sees the change.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace stalwyn::render {
class Mesh;
}

namespace stalwyn::rendering {

/// "_EnvEmissionIntensity" on the shared materials below that have it, when the value changed.
class EmissionBreathControl : public engine::Component {
public:
    EmissionBreathControl() : Component("EmissionBreathControl") {}
    float EmissionIntensity = 1.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::vector<std::weak_ptr<render::Material>> mats;
    float lastValue = 1.0f;
};

/// The login crystal's fake light position, every frame, on the node renderer's own instances.
class LoginShuijingController : public engine::Component {
public:
    LoginShuijingController() : Component("LoginShuijingController") {}
    Vector4 m_FakeLightPosition{0.0f};

protected:
    void Awake() override;
    void Update() override;

private:
    std::vector<std::weak_ptr<render::Material>> m_Materials;
};

/// Keeps the outline, highlight and planar-shadow passes of the node renderer's shared materials
/// off, every frame.
class CloseShaderPass : public engine::Component {
public:
    CloseShaderPass() : Component("CloseShaderPass") {}

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<std::weak_ptr<render::Material>> materials;
};

/// Mirrors effects through the property blocks of every renderer below.
class EffectMirrorComponent : public engine::Component {
public:
    EffectMirrorComponent() : Component("EffectMirrorComponent") {}
    bool X = true, Y = false, Z = false;
    Vector3 offsetPosition{0.0f};

    /// The first call before the renderers were gathered only gathers them.
    void EffectMirror();
    /// Only after a mirror.
    void RevertMirror();
    bool mirrored() const { return mirror; }

protected:
    void Start() override { Gather(); }

private:
    void Gather();
    std::vector<std::weak_ptr<render::Renderer>> allRenderers;
    bool gathered_ = false;
    bool mirror = false;
};

/// A ripple on an air-wall's "Corvane/Effect/AirBlock" material where it is hit, for LoopTime
/// seconds; a hit during a ripple is ignored.
class AirBlockCtrl : public engine::Component {
public:
    AirBlockCtrl() : Component("AirBlockCtrl") {}
    float LoopTime = 0.5f;
    std::shared_ptr<render::Material> m_mat;

    /// A hit at texture coordinate uv (what a collision's ray gives).
    void Hit(Vector2 uv);
    void StopHit();
    bool hitting() const { return m_hitting; }
    Vector4 parameters() const { return m_parameters; }

protected:
    void Start() override;
    void Update() override;

private:
    bool MaterialCheck();
    bool m_hitting = false;
    Vector4 m_parameters{0.0f};
    float m_TimeCounter = 0.0f;
};

/// A sloshing liquid: wobble from the node's motion and the fill height of its mesh.
class Movewave : public engine::Component {
public:
    enum class UpdateMode { Normal = 0, UnscaledTime = 1 };
    Movewave() : Component("Movewave") {}

    UpdateMode updateMode = UpdateMode::Normal;
    std::shared_ptr<render::Material> material;
    float MaxWobble = 0.02f;
    float WobbleSpeedMove = 2.0f;
    float fillAmount = 0.5f;
    float Recovery = 0.3f;
    float Thickness = 3.0f;
    float CompensateShapeAmount = 0.0f;
    std::shared_ptr<render::Mesh> mesh;

    /// One step with the given frame times (the frame loop passes the engine's).
    void Step(float dt, float scaledDt);
    /// Angular velocity between an older and a newer rotation over a frame of `scaledDt`; zero
    /// when it is not finite.
    static Vector3 AngularVelocity(Quaternion older, Quaternion newer, float scaledDt);

    Vector3 velocity{0.0f}, angularVelocity{0.0f};
    float wobbleAmountX = 0, wobbleAmountZ = 0, wobbleAmountToAddX = 0, wobbleAmountToAddZ = 0;

protected:
    void Start() override;
    void Update() override;

private:
    Vector3 pos{0.0f}, lastPos{0.0f}, comp{0.0f};
    Quaternion lastRot{1, 0, 0, 0};
    float pulse = 0, sinewave = 0, time = 0.5f;
};

/// Per-point side vectors of a line ("_TanArray", always 256 entries) on its shared material.
class LineRenderAdditionalData : public engine::Component {
public:
    static constexpr int kEntries = 256;
    LineRenderAdditionalData() : Component("LineRenderAdditionalData") {}
    void UpdateLineData();
    /// The side vectors of a polyline in world space.
    static std::vector<Vector4> SideVectors(const std::vector<Vector3>& points);
};

void RegisterMaterialDriverTypes();

}  // namespace stalwyn::rendering
