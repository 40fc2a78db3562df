/*
 * Collects small, independent components that mostly feed one effect each. Many copy node
 * positions, bounds or animated fields into materials, property blocks or shader globals on every
 * update. Others change state for as long as they are enabled: SceneFade redirects a camera into a
 * pooled texture, and DeferredRenderingActivator switches the pipeline mode. The registration
 * function at the end exposes them and their editable fields to content.
 */
#include "rendering/features/SmallComponents.h"

#include <cfloat>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/DecalProjector.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/pipeline/RenderPipeline.h"

namespace stalwyn::rendering {

// Gives the place of the marker enabled last, or the origin if there is none. The node is held
// weakly and may be destroyed while something else still owns it, so a successful lock is not
// enough and IsAlive is asked too.
template <class Tag>
Vector3 BlurCenterMarker<Tag>::Position() {
    auto node = last_.lock();
    return node && engine::IsAlive(node) ? node->position() : Vector3{0.0f};
}

template <class Tag>
void BlurCenterMarker<Tag>::OnEnable() {
    ++counter;
    last_ = node()->shared();
}

// The member bodies live in this source file, so each marker type needs its instantiation here;
// without it, other files that use the type would fail to link.
template class BlurCenterMarker<CircleBlurCenter>;
template class BlurCenterMarker<RadialBlurCenter>;

// Every mesh renderer found gets an empty property block, so none starts with per-renderer values
// from an earlier block.
void GPUInstanceSetter::OnEnable() {
    for (const auto& renderer : node()->GetComponentsInChildren<render::MeshRenderer>(true))
        renderer->SetPropertyBlock(render::MaterialPropertyBlock{});
}

// Null renderers add a null entry, which keeps the two lists aligned by index. Materials are
// captured once, so one assigned to a renderer later is not followed.
void LoginCharacterBehaviour::Awake() {
    materialList.clear();
    for (const auto& renderer : rendererList) materialList.push_back(renderer ? renderer->sharedMaterial() : nullptr);
}

void LoginCharacterBehaviour::Update() {
    // Starting from inverted extremes lets the first renderer set all four limits. Boxes centred
    // at x 0 and 3 with extents 1 and 0.5 give a range from -1 to 3.5. Depth is ignored.
    float minX = FLT_MAX, maxX = -FLT_MAX, minY = FLT_MAX, maxY = -FLT_MAX;
    for (const auto& renderer : rendererList) {
        if (!renderer) continue;
        const auto b = renderer->bounds();
        minX = std::min(minX, b.center.x - b.extents.x);
        maxX = std::max(maxX, b.center.x + b.extents.x);
        minY = std::min(minY, b.center.y - b.extents.y);
        maxY = std::max(maxY, b.center.y + b.extents.y);
    }
    // Every material gets the bounds of the whole group rather than of its own renderer.
    for (const auto& material : materialList)
        if (material) material->SetVector("_LoginCharacterBound", {minX, minY, maxX, maxY});
}

void LoginCityBehaviour::Update() {
    const Vector3 p = node()->position();
    // The position and the radius share one vector, with the radius in w. Both values are shader
    // globals, so with several instances the last one to update wins.
    render::Shader::SetGlobalVector("_LoginCitySphereData", {p.x, p.y, p.z, sphereRadius});
    render::Shader::SetGlobalFloat("_LoginSphereEdgeData", sphereEdgeRatio);
}

void LoginCityEmitColor::LateUpdate() {
    // Clearing the flag only stops further writes; the tint already set on the renderers is not
    // taken back.
    if (!start) return;
    static const int emitTint = render::Shader::PropertyToID("_EmitTint");
    // One block is filled once and handed to all the renderers, leaving their materials untouched.
    render::MaterialPropertyBlock block;
    block.SetColor(emitTint, emitColorTint);
    for (const auto& renderer : rendererList)
        if (renderer) renderer->SetPropertyBlock(block);
}

void ParticleIgnoreTimeScale::Awake() {
    // The list is also a registered field, but whatever content put there is replaced by the
    // systems found under the node.
    m_Particles.clear();
    for (const auto& p : node()->GetComponentsInChildren<engine::ParticleSystem>(false)) m_Particles.push_back(p);
}

void ParticleIgnoreTimeScale::OnEnable() {
    // Counting from the enable, not from the first start: a second pause does not replay the
    // time that passed while these were off.
    lastTime = engine::Time::realtimeSinceStartup();
}

void ParticleIgnoreTimeScale::Update() {
    const double now = engine::Time::realtimeSinceStartup();
    // The difference is taken in double and only then narrowed. After 100000 seconds a float moves
    // in steps of about 0.008 s, too coarse for a frame time.
    const float step = static_cast<float>(now - lastTime);
    for (const auto& weak : m_Particles)
        if (auto p = weak.lock()) p->Simulate(step, true, false);
    lastTime = now;
}

// The first instance to wake claims the static slot. A later one logs an error and stays
// unregistered, which makes its OnEnable do nothing.
void SceneFade::Awake() {
    if (s_Instance && s_Instance != this) {
        engine::Console::LogError("不能同时挂载两个SceneFading 组件!");
        return;
    }
    s_Instance = this;
    registered_ = true;
}

void SceneFade::OnEnable() {
    // Only the registered instance redirects its camera.
    auto camera = m_Camera.lock();
    if (!registered_ || !camera) return;
    render::RenderTextureDescriptor d{camera->pixelWidth(), camera->pixelHeight(), 0,
                                      render::GraphicsFormat::R8G8B8A8_UNorm, engine::FilterMode::Bilinear};
    // The texture has the camera's pixel size at this moment; a later resize is picked up at the
    // next enable.
    m_RenderTexture = render::RenderPipeline::pool().Get(d);
    camera->targetTexture = m_RenderTexture;
}

void SceneFade::OnDisable() {
    // The camera's target is cleared only if it is still this texture, so a target set by someone
    // else survives. This comes before the release, so that the camera does not go on drawing into
    // a texture the pool may hand out again.
    if (auto camera = m_Camera.lock())
        if (m_RenderTexture && camera->targetTexture == m_RenderTexture) camera->targetTexture.reset();
    if (m_RenderTexture) render::RenderPipeline::pool().Release(m_RenderTexture);
    m_RenderTexture.reset();
}

void SceneFade::OnDestroy() {
    // The check keeps a rejected duplicate from clearing the slot of the registered instance.
    if (s_Instance == this) s_Instance = nullptr;
}

void SphereNormal::Update() {
    auto r = renderer.lock();
    if (!r || !r->node()) return;
    // The world bounds are taken back into the renderer's own space: with the node moved to (5, 0,
    // 0), a world centre of (5, 1, 0) becomes (0, 1, 0).
    const Vector3 centre = r->bounds().Transformed(r->node()->worldToLocalMatrix()).center;
    for (const auto& material : r->materials())
        if (material) material->SetVector("_CenterOS", {centre.x, centre.y, centre.z, 0.0f});
}

// --- decal animation and the deferred switch ----------------------------------------------------

void DecalWithAnimation::Awake() {
    // Without a projector the material stays as it was, and Update does nothing while it is null.
    if (auto* n = node())
        if (auto projector = n->GetComponent<render::DecalProjector>()) material = projector->material;
}

void DecalWithAnimation::Update() {
    if (!material) return;
    // Values are written on every update, so animated fields reach the decal without any change
    // tracking.
    material->SetFloat(ThresholdID, threshold);
    material->SetFloat(SmoothnessID, smoothness);
    material->SetColor(ColorTintID, colorTint);
}

void DeferredRenderingActivator::OnEnable() {
    if (_renderPipelineData) _renderPipelineData->renderingMode = render::PipelineRenderer::RenderingMode::Deferred;
}

// Disabling selects Forward whatever the mode was before the enable.
void DeferredRenderingActivator::OnDisable() {
    if (_renderPipelineData) _renderPipelineData->renderingMode = render::PipelineRenderer::RenderingMode::Forward;
}

void RegisterSmallComponentTypes() {
    // The two blur markers name Component as their base directly; the template between them is not
    // registered.
    reflect::Class<CircleBlurCenter>("CircleBlurCenter").Base<engine::Component>();
    reflect::Class<RadialBlurCenter>("RadialBlurCenter").Base<engine::Component>();
    reflect::Class<GPUInstanceSetter>("GPUInstanceSetter")
        .Base<engine::Component>()
        .Field("renderers", &GPUInstanceSetter::renderers);
    reflect::Class<LoginCharacterBehaviour>("LoginCharacterBehaviour")
        .Base<engine::Component>()
        .Field("rendererList", &LoginCharacterBehaviour::rendererList);
    reflect::Class<LoginCityBehaviour>("LoginCityBehaviour")
        .Base<engine::Component>()
        .Field("sphereRadius", &LoginCityBehaviour::sphereRadius)
        .Field("sphereEdgeRatio", &LoginCityBehaviour::sphereEdgeRatio);
    reflect::Class<LoginCityEmitColor>("LoginCityEmitColor")
        .Base<engine::Component>()
        .Field("start", &LoginCityEmitColor::start)
        .Field("rendererList", &LoginCityEmitColor::rendererList)
        .Field("emitColorTint", &LoginCityEmitColor::emitColorTint);
    reflect::Class<ParticleIgnoreTimeScale>("ParticleIgnoreTimeScale")
        .Base<engine::Component>()
        .Field("m_Particles", &ParticleIgnoreTimeScale::m_Particles);
    reflect::Class<PlanarShadowControl>("PlanarShadowControl").Base<engine::Component>();
    reflect::Class<SceneFade>("SceneFade").Base<engine::Component>().Field("m_Camera", &SceneFade::m_Camera);
    reflect::Class<SphereNormal>("SphereNormal").Base<engine::Component>().Field("renderer", &SphereNormal::renderer);
    reflect::Class<DecalWithAnimation>("DecalWithAnimation")
        .Base<engine::Component>()
        .Field("threshold", &DecalWithAnimation::threshold)
        .Field("smoothness", &DecalWithAnimation::smoothness)
        .Field("colorTint", &DecalWithAnimation::colorTint);
    reflect::Class<DeferredRenderingActivator>("DeferredRenderingActivator").Base<engine::Component>();
}

}  // namespace stalwyn::rendering
