/*
 * Turns scan settings into shader values along two routes that both end in WriteScan. The feature
 * makes one pass in Create and queues it per camera; the pass reads the blended volume, copies the
 * camera colour and draws the scan over it. The components fetch a material in Awake and refill it
 * in Update. Each pass or component keeps its own flicker timer, which travels to the shader
 * inside _EffectData.
 */
#include "rendering/features/SphereScan.h"

#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/render/volume/VolumeManager.h"
#include "rendering/features/FeatureSupport.h"

namespace stalwyn::rendering {

namespace {

// The radius rides in w of the centre, so centre (1, 2, 3) with radius 10 becomes (1, 2, 3, 10).
// Both callers must pass ratios as outer, middle, inner and effect as luminance, strength, timer,
// or the two routes would look different.
void WriteScan(render::Material& m, Vector3 centre, float radius, Vector4 ratios, Vector4 effect, Vector4 st,
               Color edge, Vector4 blend) {
    m.SetVector("_SphereData", {centre.x, centre.y, centre.z, radius});
    m.SetVector("_EdgeRatioData", ratios);
    m.SetVector("_EffectData", effect);
    m.SetVector("_EdgeTex_ST", st);
    m.SetColor("_EdgeColor", edge);
    m.SetVector("_EdgeBlendData", blend);
}

}  // namespace

void SphereScanRenderFeature::Create() {
    renderPass = std::make_unique<SphereScanRenderPass>(std::make_shared<render::Material>(shader));
}

void SphereScanRenderFeature::AddRenderPasses(render::PipelineRenderer& renderer, render::RenderingData& data) {
    if (renderPass && !CullsUILayer(data.cameraData)) renderer.EnqueuePass(renderPass.get());
}

void SphereScanRenderPass::Execute(render::PipelineRenderer& r, render::CommandBuffer& cmd,
                                   const render::RenderingData&) {
    static const auto sourceTex = render::RenderTargetId::Named("_SourceTex");
    const auto& v = render::VolumeManager::instance().stack().GetComponent<SphereScanVolume>();
    // Leaving here also skips the timer, so an inactive volume holds the flicker where it was and
    // later resumes from there.
    if (!v.IsActive()) return;
    // Frame time is game time: a time scale of 0 stops the flicker.
    edgeFlickerTimer += engine::Time::deltaTime() * v.EdgeFlickerTimeScale.value;
    const Vector4 c = v.Center.value;
    WriteScan(*material, {c.x, c.y, c.z}, v.Radius.value,
              {v.OutterSphereEdgeRatio.value, v.MiddleSphereEdgeRatio.value, v.InnerSphereEdgeRatio.value, 0.0f},
              {v.Luminace.value, v.Strength.value, edgeFlickerTimer, 0.0f}, v.EdgeTex_ST.value, v.EdgeColor.value,
              v.EdgeBlendData.value);
    auto d = r.colorDescriptor();
    d.filter = engine::FilterMode::Bilinear;
    cmd.GetTemporaryRT(sourceTex, d);
    // The draw replaces the image it reads, so it samples a copy. With the picture kept there, the
    // camera target's old contents can be discarded (DontCare).
    cmd.Blit(r.cameraColorTarget(), sourceTex);
    cmd.SetGlobalTexture(sourceTex.id, sourceTex);
    DrawFullScreenIntoCamera(r, cmd, material.get(), -1, render::LoadAction::DontCare);
    cmd.ReleaseTemporaryRT(sourceTex);
}

void SphereScanValues::Write(render::Material& m, Vector3 centre, float& edgeFlickerTimer) const {
    edgeFlickerTimer += engine::Time::deltaTime() * edgeFlickerTimeScale;
    WriteScan(m, centre, sphereRadius, {outterSphereEdgeRatio, middleSphereEdigeRatio, innderSphereEdigeRatio, 0.0f},
              {luminance, strength, edgeFlickerTimer, 0.0f}, edgeTex_ST, edgeColor,
              {static_cast<float>(edgeBlendOp), static_cast<float>(edgeSrcBlendMode),
               static_cast<float>(edgeDestBlendMode), 0.0f});
    m.SetTexture("_SphereScanEdgeTex", edgeTex);
    m.SetMatrix("_SphereScanEdgeTexVPMatrix", vpMatrix);
}

void SphereScanValues::SetVPMatrix() {
    // World-to-camera is the right-hand factor, so it applies first. Once the camera is gone the
    // last matrix stays, or identity if none was ever computed.
    if (auto c = camera.lock()) vpMatrix = c->projectionMatrix() * c->worldToCameraMatrix();
}

std::array<float, 16> SphereScanValues::vpMatrixRows() const {
    std::array<float, 16> rows{};
    // The matrix is indexed column first, hence the swap: rows[7], which is row 1 and column 3,
    // comes from vpMatrix[3][1]. The setter mirrors this.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) rows[static_cast<size_t>(r * 4 + c)] = vpMatrix[c][r];
    return rows;
}

void SphereScanValues::setVpMatrixRows(const std::array<float, 16>& rows) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) vpMatrix[c][r] = rows[static_cast<size_t>(r * 4 + c)];
}

void SphereScanConfig::Awake() {
    // Without a mesh renderer the material stays null and Update does nothing. Because the
    // material is shared, other renderers using it show these values too.
    if (auto renderer = node()->GetComponent<render::MeshRenderer>()) material_ = renderer->sharedMaterial();
}

void SphereScanConfig::Update() {
    if (material_) Write(*material_, node()->position(), edgeFlickerTimer);
}

void SphereScanSettings::Awake() {
    // Taking material() instead of sharedMaterial() keeps these writes away from other renderers.
    if (auto renderer = node()->GetComponent<render::MeshRenderer>()) material_ = renderer->material();
}

void SphereScanSettings::Update() {
    if (material_) Write(*material_, node()->position(), edgeFlickerTimer);
}

void RegisterSphereScanTypes() {
    reflect::Class<SphereScanConfig> config("SphereScanConfig");
    config.Base<engine::Component>();
    AddSphereScanFields<SphereScanConfig>(config);
    reflect::Class<SphereScanSettings> settings("SphereScanSettings");
    settings.Base<engine::Component>();
    settings.Field("volume", &SphereScanSettings::volume);
    AddSphereScanFields<SphereScanSettings>(settings);
}

}  // namespace stalwyn::rendering
