/*
 * Runs temporal anti-aliasing for a camera, from sizing to the recorded blend.
 * SetupTemporalAACamera must run first in a frame: it settles the sizes, drops stale state and
 * allocates the history slots that the Record functions then name as targets. RecordTAAU
 * alternates between two slots and commits the one written as the current output, while
 * RecordLegacyTAA blends into a separate target and copies the result back to slot 0. The reset
 * count and jitter offset in the settings, together with the frame stamps in the history, link one
 * frame to the next.
 */
#include "platform/render/pipeline/TemporalAA.h"

#include <algorithm>
#include <cmath>

#include "platform/render/pipeline/ComputeShader.h"

namespace stalwyn::render {

namespace TemporalAA {

float ResolveTAAUScale(int scaleMode) {
    static constexpr float kFactors[4] = {0.5f, 0.58f, 0.67f, 0.77f};
    // The clamp keeps the index inside the table: -1 gives 0.5 and 7 gives 0.77.
    return kFactors[std::clamp(scaleMode, 0, 3)];
}

TemporalAAQuality ResolveQuality(const Settings& settings) {
    return settings.mode == TemporalAAMode::TAAU ? TemporalAAQuality::VeryHigh : settings.quality;
}

Int2 InternalSize(Int2 output, TAAUScaleMode scaleMode) {
    const double f = ResolveTAAUScale(scaleMode);
    // rint rounds halves to even in the default rounding mode.
    const auto side = [f](int v) { return std::max(1, static_cast<int>(std::rint(f * v))); };
    // At Balanced, 1920 x 1080 gives 1113.6 and 626.4, so 1114 x 626. The floor of 1 keeps a tiny
    // or zero output from producing an empty side.
    return {side(output.x), side(output.y)};
}

float Halton(int index, int base) {
    float result = 0.0f, fraction = 1.0f;
    // Mirrors the digits of the index behind the point, lowest digit first. Index 6 in base 2 is
    // 110, so the sum is 0/2 + 1/4 + 1/8 = 0.375. An index of 0 or less skips the loop and returns
    // 0.
    while (index > 0) {
        fraction /= static_cast<float>(base);
        result += fraction * static_cast<float>(index % base);
        index /= base;
    }
    return result;
}

Vector2 Jitter(int64_t n) {
    // Frames before a reset's offset are negative: wrap them into 0..1023 as well.
    const int i = static_cast<int>(((n % 1024) + 1024) % 1024) + 1;
    return {Halton(i, 2) - 0.5f, Halton(i, 3) - 0.5f};
}

std::array<float, 9> FilterWeights(Vector2 jitter) {
    static constexpr float offsets[9][2] = {{0, 0},  {0, 1},  {1, 0},  {-1, 0}, {0, -1},
                                            {-1, 1}, {1, -1}, {1, 1}, {-1, -1}};
    // exp(-d^2 / (2 x 0.22)): the Gaussian that best matches the Blackman-Harris window of
    // radius 1.5 pixels.
    constexpr float k = -0.5f / 0.22f;
    std::array<float, 9> w{};
    float total = 0.0f;
    for (size_t i = 0; i < w.size(); ++i) {
        const float x = offsets[i][0] - jitter.x, y = offsets[i][1] - jitter.y;
        w[i] = std::exp(k * (x * x + y * y));
        total += w[i];
    }
    // Dividing by the total keeps brightness unchanged whatever the jitter. With no jitter the raw
    // weights are 1, 0.103 for a side and 0.011 for a corner, totalling about 1.455, so the centre
    // ends near 0.69.
    for (float& v : w) v /= total;
    return w;
}

}  // namespace TemporalAA

bool TaaPersistentData::ApplyConfiguration(TemporalAAMode mode, TAAUScaleMode scaleMode, Int2 output,
                                           Int2 internal) {
    // An unchanged configuration must leave everything alone, since setup calls this every time
    // and a reset here would discard the history.
    if (mode == m_Mode && scaleMode == m_TAAUScaleMode && output == m_OutputRenderSize && internal == m_InternalRenderSize)
        return false;
    m_Mode = mode;
    m_TAAUScaleMode = scaleMode;
    m_OutputRenderSize = output;
    m_InternalRenderSize = internal;
    // The slot textures stay: a new scale mode at the same output size still fits them. Only what
    // they contain is declared stale, and Init decides whether they must be replaced.
    m_CurrentOutputAccumulation.reset();
    m_CurrentOutputAccumulationIndex = -1;
    m_LastAccumUpdateFrameIndex = m_LastAccumUpdateFrameIndex2 = -1;
    m_HasValidHistory = m_HasValidAccumulationOutput = false;
    m_ExposeCurrentOutputToConsumers = false;
    return true;
}

void TaaPersistentData::Init(int width, int height, int volumeDepth, GraphicsFormat format) {
    const bool changed = width != m_RtDesc.width || height != m_RtDesc.height || volumeDepth != m_RtDesc.volumeDepth;
    // With an unchanged size, work goes on only if slot 0 is missing and the size is positive.
    // While TAA is off the targets are released, so this path then runs at every setup.
    if (!changed && !(m_AccumulationTexture == nullptr && width > 0 && height > 0)) return;
    RenderTextureDescriptor d{width, height, 0, format, engine::FilterMode::Bilinear};
    d.volumeDepth = volumeDepth;
    d.sRGB = false;
    d.useMipMap = false;
    d.enableRandomWrite = false;
    if (!GraphicsDevice::SupportsRenderTarget(format)) {
        // Stays in force when no format in the list is supported either.
        d.format = GraphicsFormat::B8G8R8A8_UNorm;
        for (auto f : formatList)
            if (GraphicsDevice::SupportsRenderTarget(f)) {
                d.format = f;
                break;
            }
    }
    m_RtDesc = d;
    // AllocateTargets creates only missing textures, so the old ones must go here or they would
    // live on with the previous description.
    DeallocateTargets();
}

bool TaaPersistentData::AllocateTargets(bool xrMultipass, bool taau) {
    bool allocated = false;
    // Uses the description left by Init, which therefore has to run first.
    if (!m_AccumulationTexture) {
        m_AccumulationTexture = std::make_shared<PooledTexture>(m_RtDesc);
        m_AccumulationTexture->setName("_TaaAccumulationTex");
        ++allocations;
        allocated = true;
    }
    if (xrMultipass || taau) {
        if (!m_AccumulationTexture2) {
            m_AccumulationTexture2 = std::make_shared<PooledTexture>(m_RtDesc);
            m_AccumulationTexture2->setName("_TaaAccumulationTex2");
            ++allocations;
            allocated = true;
        }
    } else {
        // One slot is enough here. The stamp goes with the texture, so a later slot 1 does not
        // appear to have been written already.
        m_AccumulationTexture2.reset();
        m_LastAccumUpdateFrameIndex2 = -1;
    }
    return allocated;
}

void TaaPersistentData::DeallocateTargets() {
    m_AccumulationTexture.reset();
    m_AccumulationTexture2.reset();
    // The current output shares ownership of a slot texture; without dropping it, that texture
    // would outlive the release.
    if (m_CurrentOutputAccumulationIndex >= 0) InvalidateAccumulationOutput();
}

void TaaPersistentData::InvalidateHistory() {
    // With the stamps at -1, the next RecordTAAU counts as a new frame even if the slot was
    // already written in this one.
    m_LastAccumUpdateFrameIndex = m_LastAccumUpdateFrameIndex2 = -1;
    m_HasValidHistory = false;
}

void TaaPersistentData::InvalidateAccumulationOutput() {
    m_CurrentOutputAccumulation.reset();
    m_CurrentOutputAccumulationIndex = -1;
    m_HasValidAccumulationOutput = false;
    m_ExposeCurrentOutputToConsumers = false;
}

void TaaPersistentData::ResetTemporalState() {
    InvalidateHistory();
    InvalidateAccumulationOutput();
}

RenderTargetId TaaPersistentData::SlotTarget(int i) {
    // These are the names AllocateTargets gives the textures; the two places must change together.
    static const RenderTargetId slots[2] = {RenderTargetId::Named("_TaaAccumulationTex"),
                                            RenderTargetId::Named("_TaaAccumulationTex2")};
    return slots[i == 0 ? 0 : 1];
}

RenderTargetId TaaPersistentData::CurrentOutputTarget() const {
    // The check for a negative index is needed because SlotTarget maps everything but 0 to slot 1,
    // so -1 would name a real slot.
    return m_CurrentOutputAccumulationIndex < 0 ? RenderTargetId{} : SlotTarget(m_CurrentOutputAccumulationIndex);
}

void TaaPersistentData::CommitTAAOutput(int slot, std::shared_ptr<PooledTexture> texture, int64_t frameIndex,
                                        bool newFrame) {
    m_CurrentOutputAccumulation = std::move(texture);
    m_CurrentOutputAccumulationIndex = slot;
    m_HasValidAccumulationOutput = m_CurrentOutputAccumulation != nullptr;
    // A repeated run in the same frame leaves the stamp as it is, since the first run already set
    // it.
    if (newFrame) (slot == 0 ? m_LastAccumUpdateFrameIndex : m_LastAccumUpdateFrameIndex2) = static_cast<int>(frameIndex);
    m_HasValidHistory = LastWrite(slot) >= 0;
}

TAAUCameraSetup SetupTemporalAACamera(TemporalAA::Settings& settings, TaaPersistentData& history, bool taauEnabled,
                                      bool temporalAAEnabled, Int2 cameraTarget, Int2 outputSize,
                                      GraphicsFormat colorFormat) {
    TAAUCameraSetup s;
    s.resetHistoryFrames = settings.resetHistoryFrames;
    if (taauEnabled) {
        s.output = outputSize;
        s.internal = TemporalAA::InternalSize(outputSize, settings.taauScaleMode);
    } else {
        s.output = s.internal = cameraTarget;
    }
    // Runs before Init and AllocateTargets, so the output state is dropped before textures are
    // replaced.
    s.configurationChanged = history.ApplyConfiguration(settings.mode, settings.taauScaleMode, s.output, s.internal);
    // A changed configuration blends a history of another internal size: the copy this frame
    // resets fully, so no pass smears the old picture in.
    if (s.configurationChanged) s.resetHistoryFrames = std::max(s.resetHistoryFrames, 1);
    history.Init(s.output.x, s.output.y, 1, colorFormat);
    // Lowered after the copy above, so a single request resets one frame: this frame sees 1 and
    // the next sees 0.
    if (settings.resetHistoryFrames > 0) --settings.resetHistoryFrames;
    if (!temporalAAEnabled) {
        history.DeallocateTargets();
        return s;
    }
    s.allocated = history.AllocateTargets(false, taauEnabled);
    // New textures hold no earlier frame to blend. The addition goes to this frame's copy alone,
    // so a first setup with a changed configuration ends at 2 while the camera's own count stays
    // 0. RecordCommon only tests for zero, so 1 and 2 act alike.
    if (s.allocated) s.resetHistoryFrames += 1;
    return s;
}

void ResetTemporalAAHistory(TemporalAA::Settings& settings, TaaPersistentData& history, int64_t frameNumber) {
    // Stays pending until the next SetupTemporalAACamera copies and lowers it.
    settings.resetHistoryFrames += 1;
    history.InvalidateHistory();
    history.InvalidateAccumulationOutput();
    // Restarts the jitter sequence: a reset at frame 5000 stores -5000, so that frame uses
    // Jitter(0) and the next Jitter(1).
    settings.jitterFrameCountOffset = -static_cast<int>(frameNumber);
}

namespace {

struct TaaIds {
    int upsample = PipelineId("CORVANE_UPSAMPLE_TAA");
    int lowPrecision = PipelineId("TAA_LOW_PRECISION_SOURCE");
    int accumulation = PipelineId("_TaaAccumulationTex");
    int motion = PipelineId("_TaaMotionVectorTex");
    int frameInfluence = PipelineId("_TaaFrameInfluence");
    int varianceClamp = PipelineId("_TaaVarianceClampScale");
    int upscaleFactor = PipelineId("_UpscaleFactor");
    int jitter = PipelineId("_TaaJitter");
    int filterWeights = PipelineId("_TaaFilterWeights");
    RenderTargetId black = RenderTargetId::Named("_BlackTexture");
};
const TaaIds& T() {
    // Built on first use and shared afterwards, so the names are looked up once.
    static const TaaIds ids;
    return ids;
}

/// The values both modes give the material: history, motion, blend weights, precision, jitter.
void RecordCommon(CommandBuffer& cmd, PipelineMaterial& material, const TaaPersistentData& history,
                  const TemporalAA::Settings& settings, int readSlot, RenderTargetId motion, int64_t frameNumber) {
    material.SetTexture(T().accumulation, TaaPersistentData::SlotTarget(readSlot));
    material.SetTexture(T().motion, motion);
    // An influence of 1 takes the new frame alone, which is how a pending reset keeps old history
    // out of the picture.
    material.SetFloat(T().frameInfluence, settings.resetHistoryFrames == 0 ? settings.frameInfluence : 1.0f);
    material.SetFloat(T().varianceClamp, settings.varianceClampScale);
    const Vector2 j = TemporalAA::Jitter(frameNumber + settings.jitterFrameCountOffset);
    const Vector2 scaled = j * settings.jitterScale;
    // The weights must come from the same scaled jitter that is sent below, or the filter would be
    // centred on another point than the shader's samples.
    if (TemporalAA::ResolveQuality(settings) == TemporalAAQuality::VeryHigh)
        material.SetFloatArray(T().filterWeights, TemporalAA::FilterWeights(scaled));
    const auto f = history.m_RtDesc.format;
    const bool low = f == GraphicsFormat::R8G8B8A8_UNorm || f == GraphicsFormat::B8G8R8A8_UNorm ||
                     f == GraphicsFormat::B10G11R11;
    cmd.SetKeyword(T().lowPrecision, low, &material);
    material.SetVector(T().jitter, {scaled.x, scaled.y, 0.0f, 0.0f});
}

}  // namespace

void RecordTAAU(CommandBuffer& cmd, PipelineMaterial& material, TaaPersistentData& history,
                const TemporalAA::Settings& settings, RenderTargetId source, int sourceHeight,
                RenderTargetId motionVectors, int64_t frameNumber) {
    // Without a current output the index is -1 and slot 0 is taken as history, so the first write
    // goes to slot 1.
    int h = std::max(history.m_CurrentOutputAccumulationIndex, 0);
    // Example: frame 100 reads slot 0 and writes slot 1; frame 101 reads 1 and writes 0. A second
    // run in frame 101 finds slot 0 stamped 101, so it reads 1 and writes 0 again.
    const bool newFrame = history.LastWrite(h) != frameNumber;
    int o = h;
    if (newFrame) {
        o = h == 0 ? 1 : 0;
    } else {
        // A second run in the frame writes the slot of the first again; its history is the
        // other slot, never the one being written.
        h = o == 0 ? 1 : 0;
    }
    RecordCommon(cmd, material, history, settings, h, newFrame ? motionVectors : T().black, frameNumber);
    cmd.SetKeyword(T().upsample, true, &material);
    const auto& out = history.Slot(o);
    // Output height over source height: 1080 over 626 gives about 1.73. A missing slot or a source
    // height below 1 falls back to 1, which also avoids a division by zero.
    material.SetFloat(T().upscaleFactor, out && sourceHeight >= 1
                                             ? static_cast<float>(out->height()) / static_cast<float>(sourceHeight)
                                             : 1.0f);
    const RenderTargetId dest = TaaPersistentData::SlotTarget(o);
    cmd.SetRenderTarget(dest, LoadAction::DontCare, StoreAction::Store);
    cmd.Blit(source, dest, &material, static_cast<int>(TemporalAAQuality::VeryHigh));
    // Comes last because the commit changes the index and stamp from which the slots above were
    // chosen.
    history.CommitTAAOutput(o, out, frameNumber, newFrame);
}

void RecordLegacyTAA(CommandBuffer& cmd, PipelineMaterial& material, TaaPersistentData& history,
                     const TemporalAA::Settings& settings, RenderTargetId source, RenderTargetId dest,
                     RenderTargetId motionVectors, int64_t frameNumber) {
    RecordCommon(cmd, material, history, settings, 0, motionVectors, frameNumber);
    // Recorded explicitly as off, so this pass does not depend on a TAAU pass having left the
    // keyword on.
    cmd.SetKeyword(T().upsample, false, &material);
    cmd.SetRenderTarget(dest, LoadAction::DontCare, StoreAction::Store);
    cmd.Blit(source, dest, &material, static_cast<int>(TemporalAA::ResolveQuality(settings)));
    // The blended frame is the next frame's history.
    cmd.Blit(dest, TaaPersistentData::SlotTarget(0));
    history.m_LastAccumUpdateFrameIndex = static_cast<int>(frameNumber);
    history.m_HasValidHistory = true;
}

void MotionVectorsPersistentData::Update(const Matrix4x4& vp, int64_t frame) {
    // Repeated calls in one frame are ignored; otherwise the current matrix would become its own
    // previous one and the motion would vanish.
    if (frame == lastFrame) return;
    // Must precede the overwrite below. Frame 10 with A and frame 11 with B leave A as previous
    // and B as current; a first or reset frame gets the same matrix twice, meaning no camera
    // motion.
    previousViewProjection = lastFrame < 0 ? vp : viewProjection;
    viewProjection = vp;
    lastFrame = frame;
}

}  // namespace stalwyn::render
