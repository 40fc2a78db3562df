/*
 * Keeps a top-down depth mask in three nested slices and publishes the constants for looking it
 * up. OnBeginCameraRendering decides which slices are stale, recomputes their matrices and sets
 * their bits in m_RenderSliceFlag. Execute draws the flagged slices, clears their bits and then
 * sends the receiver constants, which also depend on the viewing camera's position.
 * OnEndCameraRendering switches the mask off again. Bits that no Execute has cleared stay set for
 * a later frame.
 */
#include "environment/core/WeatherMaskRenderer.h"

#include <cfenv>
#include <cmath>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/render/pipeline/Camera.h"
#include "platform/weather/RenderContext.h"

namespace stalwyn::environment {

namespace {
struct PropID {
    int on = render::PipelineId("_WeatherMaskOn");
    int texture = render::PipelineId("_WeatherMaskTexture");
    int centerX = render::PipelineId("_WeatherCascadeCenterX");
    int centerY = render::PipelineId("_WeatherCascadeCenterY");
    int centerZ = render::PipelineId("_WeatherCascadeCenterZ");
    int weightsMul = render::PipelineId("_WeatherCascadeSplitWeightsMul");
    int weightsAdd = render::PipelineId("_WeatherCascadeSplitWeightsAdd");
    int splitDis = render::PipelineId("_WeatherCascadeSplitDis");
    int tempTexture = render::PipelineId("_WeatherMaskTempTexture");
    int layerIndex = render::PipelineId("_LayerIndex");
    int nextLayerOffset = render::PipelineId("_NextLayerOffset");
    int profiler = render::PipelineId(WeatherMaskRenderer::m_ProfilerTag);
    // The receiver arrays go out one element at a time: "_WeatherTransformMul[0]" and so on.
    std::array<int, WeatherMaskRenderer::k_MaxCascades> mul{}, add{};
    PropID() {
        for (int k = 0; k < WeatherMaskRenderer::k_MaxCascades; ++k) {
            mul[static_cast<size_t>(k)] = render::PipelineId("_WeatherTransformMul[" + std::to_string(k) + "]");
            add[static_cast<size_t>(k)] = render::PipelineId("_WeatherTransformAdd[" + std::to_string(k) + "]");
        }
    }
};
const PropID& Ids() {
    static const PropID ids;
    return ids;
}

float Now() { return static_cast<float>(engine::Time::realtimeSinceStartup()); }

render::RenderTargetId Target(const std::shared_ptr<render::RenderTextureArray>& t) {
    return render::RenderTargetId::Named(t ? t->name() : std::string());
}
}  // namespace

WeatherMaskRenderer::WeatherMaskRenderer(uint32_t renderingLayerMask) : m_RenderingLayerMask(renderingLayerMask) {
    (void)Ids();
    // Fills all five entries although three are drawn, because the receiver constants also read
    // the sizes of entry 3. Texel sizes run 1, 2, 4, 8, 16 and half sizes 64, 128, 256, 512, 1024.
    for (int i = 0; i < k_MaxCascades; ++i) {
        auto& s = m_MaskSliceDatas[static_cast<size_t>(i)];
        const float d = m_BaseDisPerUnitHV * std::exp2(static_cast<float>(i));
        s.disPerUnitHV = Vector2(d, d);
        s.halfSizeHV = s.disPerUnitHV * (m_TextureSize * 0.5f);
    }
}

// The mask camera's node is exempt from scene unloading, so it has to be destroyed explicitly.
WeatherMaskRenderer::~WeatherMaskRenderer() { Release(); }

float WeatherMaskRenderer::RoundEven(float v) {
    // nearbyint follows the thread's rounding mode, so the mode is set for the call and then put
    // back: 2.5 gives 2 and 3.5 gives 4.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const float r = std::nearbyint(v);
    std::fesetround(mode);
    return r;
}

bool WeatherMaskRenderer::CheckNeedUpdateSliceData(int i, Vector3 c, float t) const {
    const MaskSliceData& s = m_MaskSliceDatas[static_cast<size_t>(i)];
    // CalculateSliceData sets a bit at once, so after one timed slice the others wait for a later
    // frame. If slices 0 and 1 fall due together, slice 0 goes first.
    if ((m_RenderSliceFlag & 7) == 0 && t >= s.lastUpdateTime + UpdateSliceTime[i]) return true;
    const float h = s.halfSizeHV.x * k_UpdateSliceDistancePercent;
    const float v = s.halfSizeHV.y * k_UpdateSliceDistancePercent;
    // Movement is measured from the snapped centre and ignores the timer and pending bits. The
    // limits are 8, 16 and 32 units for slices 0, 1 and 2.
    return std::fabs(c.x - s.centerPos.x) > h || std::fabs(c.y - s.centerPos.y) > v || std::fabs(c.z - s.centerPos.z) > h;
}

void WeatherMaskRenderer::CalculateSliceData(int i, Vector3 c) {
    MaskSliceData& s = m_MaskSliceDatas[static_cast<size_t>(i)];
    const bool last = i > 1;
    // Two texels of a slice equal one texel of the next, so slices 0 and 1 snap to the next
    // slice's texel size (2 and 4 units) and slice 2 to its own (4). Neighbouring slices therefore
    // stay aligned by whole texels. For slice 0 a centre at 9 becomes 2 * RoundEven(4.5) = 8.
    const float gH = last ? s.disPerUnitHV.x : 2.0f * s.disPerUnitHV.x;
    const float gV = last ? s.disPerUnitHV.y : 2.0f * s.disPerUnitHV.y;
    s.centerPos = Vector3(gH * RoundEven(c.x * (1.0f / gH)), gV * RoundEven(c.y * (1.0f / gV)),
                          gH * RoundEven(c.z * (1.0f / gH)));
    const float h = s.halfSizeHV.x, hv = s.halfSizeHV.y;
    const float x0 = s.centerPos.x, y0 = s.centerPos.y, z0 = s.centerPos.z;
    Matrix4x4 p(0.0f);
    p[0][0] = 1.0f / h;
    p[1][1] = 1.0f / h;
    // The depth range is 8 half heights long, starting at the eye: view depth 0 maps to -1 and -8
    // * hv maps to 1.
    p[2][2] = -2.0f / (8.0f * hv);
    p[3][2] = -1.0f;
    p[3][3] = 1.0f;
    s.projectionMatrix = p;
    Matrix4x4 v(0.0f);  // columns: world x -> view x, world z -> view y, world y -> view z
    v[0][0] = 1.0f;
    v[3][0] = -x0;
    v[2][1] = 1.0f;
    v[3][1] = -z0;
    v[1][2] = 1.0f;
    // The eye sits 7 half heights above the centre, so the volume reaches from one half height
    // below the centre to seven above it. GetCullingResults has to use the same numbers.
    v[3][2] = -7.0f * hv - y0;
    v[3][3] = 1.0f;
    s.viewMatrix = v;
    // Maps a world position to 0..1 across the slice, with height reversed against the projection:
    // 1 at the eye and 0 at the bottom. For slice 0 centred on the origin, x = 32 gives 32 / 128 +
    // 0.5 = 0.75, and y = 0 gives 64 / 512 = 0.125.
    s.transformMul = Vector3(p[0][0] / 2.0f, p[1][1] / 2.0f, -p[2][2] / 2.0f);
    s.transformAdd = Vector3((1.0f - x0 * p[0][0]) / 2.0f, (1.0f - z0 * p[1][1]) / 2.0f,
                             (1.0f - (p[2][2] * (-7.0f * hv - y0) + p[3][2])) / 2.0f);
    m_RenderSliceFlag |= 1 << i;
}

bool WeatherMaskRenderer::CheckAndCreateRenderTexture() {
    auto ensure = [](std::shared_ptr<render::RenderTextureArray>& t, bool depth, const char* name) {
        if (t && t->width() == m_TextureSize && t->height() == m_TextureSize && t->volumeDepth() == m_CascadesCount &&
            t->IsCreated())
            return false;
        if (t) t->Release();
        t = std::make_shared<render::RenderTextureArray>(m_TextureSize, m_TextureSize, m_CascadesCount, depth,
                                                         depth ? k_MaskMapDepthBits : 0);
        t->sRGB = false;
        t->Create();
        // Target() refers to the texture by this name when commands are recorded.
        t->setName(name);
        t->filterMode = engine::FilterMode::Point;
        t->wrapMode = render::TextureWrapMode::Clamp;
        return true;
    };
    // Two separate calls, because joining them with || would skip the second texture whenever the
    // first was new.
    const bool mask = ensure(m_WeatherMaskTexture, false, "Weather Mask Texture");
    const bool temp = ensure(m_WeatherMaskTempTexture, true, "Weather Mask Temp Texture");
    return mask || temp;
}

void WeatherMaskRenderer::OnBeginCameraRendering(engine::Camera& camera, Vector3 c, bool force) {
    m_CurFrameEnable = true;
    const float t = Now();
    // New textures hold no image, so every slice has to be redrawn whatever its timer says.
    if (CheckAndCreateRenderTexture()) force = true;
    for (int i = 0; i < m_CascadesCount; ++i)
        if (force || CheckNeedUpdateSliceData(i, c, t)) CalculateSliceData(i, c);
    if (!CheckAnyRenderSliceFlag()) return;
    // Culling is done once, for the largest flagged slice: bits 0 and 1 together give slice 1.
    const int s = (m_RenderSliceFlag & 4) ? 2 : (m_RenderSliceFlag & 2) ? 1 : 0;
    GetCullingResults(s, camera);
}

void WeatherMaskRenderer::GetCullingResults(int slice, const engine::Camera& camera) {
    // The node is made on first use, and again if something destroyed it. It stays inactive with
    // its camera disabled, serving only as a holder of the culling view.
    if (!maskCameraNode_ || !maskCameraNode_->IsAlive()) {
        maskCameraNode_ = engine::Node::Create("Weather Mask Camera");
        maskCameraNode_->SetActive(false);
        engine::SceneManager::DontDestroyOnLoad(maskCameraNode_);
        maskCameraNode_->setEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
        auto cam = maskCameraNode_->AddComponent<engine::Camera>();
        cam->setEnabled(false);
        cam->orthographic = true;
    }
    const MaskSliceData& s = m_MaskSliceDatas[static_cast<size_t>(slice)];
    const float h = s.halfSizeHV.x, hv = s.halfSizeHV.y;
    // Matches the view matrix: for slice 2 the camera is 1792 units above the centre and sees 2048
    // units down.
    maskCameraNode_->setPosition(Vector3(s.centerPos.x, s.centerPos.y + 7.0f * hv, s.centerPos.z));
    if (auto cam = maskCameraNode_->GetComponent<engine::Camera>()) {
        cam->orthographicSize = 2.0f * h;
        cam->nearClipPlane = 0.0f;
        cam->farClipPlane = 8.0f * hv;
    }
    const Vector3 eye = camera.node() ? camera.node()->position() : Vector3(0.0f);
    CullingParameters p;
    p.slice = slice;
    p.cullingOptions = 33;
    p.origin = eye;
    p.cameraPosition = maskCameraNode_->position();
    p.orthographicSize = 2.0f * h;
    p.farClipPlane = 8.0f * hv;
    p.lodFieldOfView = 60.0f;
    p.lodPixelHeight = 1080;
    p.orthographic = true;
    p.maximumVisibleLights = 0;
    m_cullingResults = p;
    ++cullings_;
}

// Converts between slice n and the next larger one. A texel there is half the texel here plus the
// x and y offset; a depth here is twice the depth there plus z. With slices 0 and 1 both centred
// on the origin this gives (0.5 - 0.25) * 128 = 32 texels and 0.125 - 0.25 = -0.125.
Vector4 WeatherMaskRenderer::NextLayerOffset(int n) const {
    const Vector3& a = m_MaskSliceDatas[static_cast<size_t>(n)].transformAdd;
    const Vector3& b = m_MaskSliceDatas[static_cast<size_t>(n + 1)].transformAdd;
    return Vector4((b.x - a.x / 2.0f) * m_TextureSize, (b.y - a.y / 2.0f) * m_TextureSize, a.z - 2.0f * b.z, 0.0f);
}

void WeatherMaskRenderer::Execute(const engine::Camera* camera, const engine::Object* prefilter) {
    if (!m_CurFrameEnable) return;
    const PropID& ids = Ids();
    const Vector3 p = camera && camera->node() ? camera->node()->position() : Vector3(0.0f);
    render::CommandBuffer* cmd = render::CommandBufferPool::Get();
    cmd->BeginSample(ids.profiler);
    // The list has one entry more than there are slices, so a -1 remains at the end even when all
    // three are drawn.
    lastDrawn_.fill(-1);
    size_t drawn = 0;
    if (CheckAnyRenderSliceFlag()) {
        const render::RenderTargetId temp = Target(m_WeatherMaskTempTexture), mask = Target(m_WeatherMaskTexture);
        // Largest first, because the pre-filter of slice n is given the offset into slice n + 1,
        // which must be up to date by then.
        for (int n = 2; n >= 0; --n) {
            if (!(m_RenderSliceFlag & (1 << n))) continue;
            // The timer restarts when the slice is drawn, not when its matrices were computed.
            m_MaskSliceDatas[static_cast<size_t>(n)].lastUpdateTime = Now();
            cmd->SetViewport(Vector4(0, 0, m_TextureSize, m_TextureSize));
            const MaskSliceData& slice = m_MaskSliceDatas[static_cast<size_t>(n)];
            cmd->SetViewProjectionMatrices(slice.viewMatrix, slice.projectionMatrix);
            cmd->SetRenderTargetSlice(temp, n);
            cmd->ClearRenderTarget(true, true, Color{0, 0, 0, 1});
            // The occluders only: every layer, but the weather mask's rendering layer.
            cmd->DrawRenderers(-1, render::RenderQueueRange{render::RenderQueueRange::Opaque().lower, kMaxQueue},
                               "DepthOnly", m_RenderingLayerMask);
            cmd->SetRenderTargetSlice(mask, n);
            cmd->SetGlobalTexture(ids.tempTexture, temp);
            cmd->SetGlobalTexture(ids.texture, mask);
            cmd->SetGlobalFloat(ids.layerIndex, static_cast<float>(n));
            int pass = 0;
            // Slice 2 has no larger neighbour, so it takes pass 0 and needs no offset.
            if (n < 2) {
                cmd->SetGlobalVector(ids.nextLayerOffset, NextLayerOffset(n));
                pass = 1;
            }
            cmd->Blit(temp, mask, prefilter, pass);
            // Clearing the bit also lets timed redraws start again, since any pending bit holds
            // them back.
            m_RenderSliceFlag &= ~(1 << n);
            lastDrawn_[drawn++] = n;
        }
    }
    // Sent even when no slice was drawn, because the constants are relative to the camera, which
    // may have moved.
    SetupWeatherMaskReceiverConstants(*cmd, p);
    cmd->EndSample(ids.profiler);
    render::RenderContext::ExecuteCommandBuffer(*cmd);
    render::CommandBufferPool::Release(cmd);
}

// Rewrites each slice's mapping for positions given relative to the camera and scaled by 1/8,
// hence the factor 8 in the multiplier and the camera's share in the offset. With slice 0 centred
// on the origin and the camera at x = 16, world x = 32 arrives as 2 and gives 2 * 0.0625 + 0.625 =
// 0.75, as the unscaled mapping does. Height is also raised by one texel size and its result
// multiplied by 4.
void WeatherMaskRenderer::ComputeReceiverConstants(Vector3 P) {
    for (int k = 0; k < m_CascadesCount; ++k) {
        const MaskSliceData& s = m_MaskSliceDatas[static_cast<size_t>(k)];
        const Vector3& mul = s.transformMul;
        const Vector3& add = s.transformAdd;
        const float dv = s.disPerUnitHV.y;
        m_MaskTransformMul[static_cast<size_t>(k)] = Vector4(8.0f * mul.x, 8.0f * mul.y, 32.0f * mul.z, 0.0f);
        m_MaskTransformAdd[static_cast<size_t>(k)] =
            Vector4(add.x + P.x * mul.x, add.y + P.z * mul.y, 4.0f * (add.z + (P.y + dv) * mul.z),
                    (P.y - m_MaskSliceDatas[2].halfSizeHV.y) * 0.125f);
    }
}

void WeatherMaskRenderer::SetupWeatherMaskReceiverConstants(render::CommandBuffer& cmd, Vector3 P) {
    const PropID& ids = Ids();
    ComputeReceiverConstants(P);
    cmd.SetGlobalFloat(ids.on, 1.0f);
    cmd.SetGlobalTexture(ids.texture, Target(m_WeatherMaskTexture));
    for (size_t k = 0; k < k_MaxCascades; ++k) {
        cmd.SetGlobalVector(ids.mul[k], m_MaskTransformMul[k]);
        cmd.SetGlobalVector(ids.add[k], m_MaskTransformAdd[k]);
    }
    Vector4 cx, cy, cz, wm, wa, sd;
    for (int k = 0; k < 4; ++k) {
        const MaskSliceData& s = m_MaskSliceDatas[static_cast<size_t>(k)];
        // Entry 3 is never centred by a drawn slice, so zero stands in for its position.
        const Vector3 c = k < m_CascadesCount ? s.centerPos : Vector3(0.0f);
        cx[k] = (c.x - P.x) * 0.125f;
        // Subtracting the texel size matches the height shift in ComputeReceiverConstants.
        cy[k] = (c.y - P.y - s.disPerUnitHV.y) * 0.125f;
        cz[k] = (c.z - P.z) * 0.125f;
        // Together with the -7 below, a scaled distance d gives d * wm - 7, which rises from 0 to
        // 1 over the last eighth of the half size. For slice 0 (half size 64, multiplier 1) that
        // is d from 7 to 8, or 56 to 64 world units.
        wm[k] = 1.0f / (s.halfSizeHV.x * 0.015625f);
        wa[k] = -7.0f;
        sd[k] = s.halfSizeHV.x * 0.125f;
    }
    cmd.SetGlobalVector(ids.centerX, cx);
    cmd.SetGlobalVector(ids.centerY, cy);
    cmd.SetGlobalVector(ids.centerZ, cz);
    cmd.SetGlobalVector(ids.weightsMul, wm);
    cmd.SetGlobalVector(ids.weightsAdd, wa);
    cmd.SetGlobalVector(ids.splitDis, sd);
}

void WeatherMaskRenderer::SetWeatherMaskOff(render::CommandBuffer& cmd) { cmd.SetGlobalFloat(Ids().on, 0.0f); }

void WeatherMaskRenderer::OnEndCameraRendering(engine::Camera&) {
    // The switch is a global shader value, so it is turned off here to keep this camera's mask
    // from applying to whatever renders next.
    if (m_CurFrameEnable) {
        render::CommandBuffer* cmd = render::CommandBufferPool::Get();
        SetWeatherMaskOff(*cmd);
        render::RenderContext::ExecuteCommandBuffer(*cmd);
        render::CommandBufferPool::Release(cmd);
    }
    m_CurFrameEnable = false;
    m_cullingResults = CullingParameters{};
}

// Slice data and pending bits are kept. The empty pointers make the next OnBeginCameraRendering
// create new textures and force a full redraw.
void WeatherMaskRenderer::ReleaseRenderTexture() {
    if (m_WeatherMaskTexture) m_WeatherMaskTexture->Release();
    if (m_WeatherMaskTempTexture) m_WeatherMaskTempTexture->Release();
    m_WeatherMaskTexture.reset();
    m_WeatherMaskTempTexture.reset();
}

void WeatherMaskRenderer::ReleaseCamera() {
    // The node may already have been destroyed elsewhere while this pointer still held it, so only
    // a live one is destroyed.
    if (maskCameraNode_ && maskCameraNode_->IsAlive()) engine::Object::DestroyImmediate(maskCameraNode_);
    maskCameraNode_.reset();
}

}  // namespace stalwyn::environment
