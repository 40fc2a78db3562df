#pragma once
// Scene components that each do one small rendering job: the blur-centre markers the post-effect
// tracks read, the property-block setters, the login scene's shader values, particles that ignore
// the time scale, the scene fade target and the object-space centre writer.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Material.h"
#include "platform/render/pipeline/RenderTargetPool.h"

namespace stalwyn::engine {
class Camera;
class Node;
class ParticleSystem;
}  // namespace stalwyn::engine
namespace stalwyn::render {
class PipelineRenderer;
class Renderer;
}

namespace stalwyn::rendering {

/// A blur-centre marker: enabled instances counted, the node of the last one enabled kept (held
/// weakly, so a destroyed node reads as no centre).
template <class Tag>
class BlurCenterMarker : public engine::Component {
public:
    explicit BlurCenterMarker(const char* name) : Component(name) {}
    static inline int counter = 0;
    static bool IsActive() { return counter > 0; }
    /// The world position of the last enabled marker's node; the origin once that node is gone.
    static Vector3 Position();
    static void ResetStatics() {
        counter = 0;
        last_.reset();
    }

protected:
    void OnEnable() override;
    void OnDisable() override { --counter; }

private:
    static inline std::weak_ptr<engine::Node> last_;
};

class CircleBlurCenter final : public BlurCenterMarker<CircleBlurCenter> {
public:
    CircleBlurCenter() : BlurCenterMarker("CircleBlurCenter") {}
};
class RadialBlurCenter final : public BlurCenterMarker<RadialBlurCenter> {
public:
    RadialBlurCenter() : BlurCenterMarker("RadialBlurCenter") {}
};

/// Gives every mesh renderer under the node (inactive ones too) a new empty property block.
class GPUInstanceSetter : public engine::Component {
public:
    GPUInstanceSetter() : Component("GPUInstanceSetter") {}
    std::vector<std::weak_ptr<render::Renderer>> renderers;  // kept for the editor

protected:
    void OnEnable() override;
};

/// Writes the screen-plane bounds of its renderers into their materials every frame.
class LoginCharacterBehaviour : public engine::Component {
public:
    LoginCharacterBehaviour() : Component("LoginCharacterBehaviour") {}
    std::vector<std::shared_ptr<render::Renderer>> rendererList;
    std::vector<std::shared_ptr<render::Material>> materialList;

protected:
    void Awake() override;
    void Update() override;
};

/// Publishes the login city's sphere every frame.
class LoginCityBehaviour : public engine::Component {
public:
    LoginCityBehaviour() : Component("LoginCityBehaviour") {}
    float sphereRadius = 0.0f;
    float sphereEdgeRatio = 0.0f;

protected:
    void Update() override;
};

/// While started, gives its renderers the emission tint every late frame.
class LoginCityEmitColor : public engine::Component {
public:
    LoginCityEmitColor() : Component("LoginCityEmitColor") {}
    bool start = false;
    std::vector<std::shared_ptr<render::Renderer>> rendererList;
    Color emitColorTint{1, 1, 1, 1};

protected:
    void LateUpdate() override;
};

/// A marker without behaviour.
class PlanarShadowControl : public engine::Component {
public:
    PlanarShadowControl() : Component("PlanarShadowControl") {}
};

/// Keeps the particle systems under it playing in real time, whatever the time scale.
class ParticleIgnoreTimeScale : public engine::Component {
public:
    ParticleIgnoreTimeScale() : Component("ParticleIgnoreTimeScale") {}
    double lastTime = 0.0;
    std::vector<std::weak_ptr<engine::ParticleSystem>> m_Particles;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

/// The one scene-fade target: while enabled its camera renders into a temporary texture.
class SceneFade : public engine::Component {
public:
    SceneFade() : Component("SceneFade") {}
    static SceneFade* Instance() { return s_Instance; }
    std::weak_ptr<engine::Camera> m_Camera;
    std::shared_ptr<render::PooledTexture> m_RenderTexture;
    const std::shared_ptr<render::PooledTexture>& fadingRenderTarget() const { return m_RenderTexture; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline SceneFade* s_Instance = nullptr;
    bool registered_ = false;
};

/// Writes the object-space centre of its renderer's bounds into the renderer's materials.
class SphereNormal : public engine::Component {
public:
    SphereNormal() : Component("SphereNormal") {}
    std::weak_ptr<render::Renderer> renderer;

protected:
    void Update() override;
};

/// Animates a decal: takes the projector's (shared) material at creation and writes the
/// threshold, smoothness and tint fields into it every frame.
class DecalWithAnimation : public engine::Component {
public:
    static constexpr const char* ThresholdID = "_Threshold";
    static constexpr const char* SmoothnessID = "_Smoothness";
    static constexpr const char* ColorTintID = "_ColorTint";

    DecalWithAnimation() : Component("DecalWithAnimation") {}
    float threshold = 0.5f;
    float smoothness = 0.2f;
    Color colorTint{1, 1, 1, 1};
    std::shared_ptr<render::Material> material;

protected:
    void Awake() override;
    void Update() override;
};

/// While enabled, the renderer it names renders deferred; disabled, forward.
class DeferredRenderingActivator : public engine::Component {
public:
    DeferredRenderingActivator() : Component("DeferredRenderingActivator") {}
    std::shared_ptr<render::PipelineRenderer> _renderPipelineData;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterSmallComponentTypes();

}  // namespace stalwyn::rendering
