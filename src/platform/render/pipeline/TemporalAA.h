#pragma once
// Temporal anti-aliasing of a camera. The stock mode (Legacy) blends the jittered frame into a
// history of the camera's size. In TAAU the camera renders at an internal size below the output
// size and the pass rebuilds the output from the jittered frame and a history of two slots that
// take turns (the output of one frame is the history of the next).
#include <array>
#include <cstdint>
#include <memory>

#include "platform/math/MathTypes.h"
#include "platform/engine/Object.h"
#include "platform/render/pipeline/CommandBuffer.h"
#include "platform/render/pipeline/PipelineAsset.h"
#include "platform/render/pipeline/PipelineMaterial.h"

namespace stalwyn::render {

enum class TemporalAAMode { Legacy = 0, TAAU = 1 };
enum class TAAUScaleMode { Performance = 0, Balanced = 1, Quality = 2, UltraQuality = 3 };
enum class TemporalAAQuality { VeryLow = 0, Low = 1, Medium = 2, High = 3, VeryHigh = 4 };

namespace TemporalAA {

struct Settings {
    using ContentRecord = void;  // a camera's content names the fields it changes
    TemporalAAMode mode = TemporalAAMode::TAAU;
    TemporalAAQuality quality = TemporalAAQuality::High;
    TAAUScaleMode taauScaleMode = TAAUScaleMode::Balanced;
    float frameInfluence = 0.1f;
    float jitterScale = 1.0f;
    float mipBias = 0.0f;
    float varianceClampScale = 0.9f;
    float contrastAdaptiveSharpening = 0.0f;
    // Run-time state of the history: frames of full reset still to come, and the jitter's frame
    // offset from the last reset.
    int resetHistoryFrames = 0;
    int jitterFrameCountOffset = 0;
};

/// The internal-size factor of a scale mode; values outside 0..3 take the nearest end.
float ResolveTAAUScale(int scaleMode);
inline float ResolveTAAUScale(TAAUScaleMode m) { return ResolveTAAUScale(static_cast<int>(m)); }
/// VeryHigh in TAAU, else the settings' quality.
TemporalAAQuality ResolveQuality(const Settings& settings);
/// max(1, factor x output) per side, rounded to the nearest integer with halves to even.
Int2 InternalSize(Int2 output, TAAUScaleMode scaleMode);
/// The radical inverse of `index` in `base` (index 1 is the first point).
float Halton(int index, int base);
/// The sub-pixel jitter of frame `n` (frame number plus the settings' offset; negative frames
/// wrap like positive ones): Halton((n mod 1024) + 1) in bases 2 and 3, minus 0.5.
Vector2 Jitter(int64_t n);
/// The blend weights of the 3 x 3 neighbourhood the highest quality samples (the centre, then
/// above, right, left, below, then the corners up-left, down-right, up-right, down-left) for a
/// jitter already scaled: a Gaussian fit of the Blackman-Harris window over each sample's
/// distance from the jittered centre, summing to 1.
std::array<float, 9> FilterWeights(Vector2 jitter);

}  // namespace TemporalAA

/// The per-camera history: two slots at the output size and the current output.
class TaaPersistentData {
public:
    /// History formats tried in order.
    static constexpr std::array<GraphicsFormat, 4> formatList{GraphicsFormat::R16G16B16A16_SFloat,
                                                              GraphicsFormat::B10G11R11, GraphicsFormat::R8G8B8A8_UNorm,
                                                              GraphicsFormat::B8G8R8A8_UNorm};

    RenderTextureDescriptor m_RtDesc{0, 0};
    std::shared_ptr<PooledTexture> m_AccumulationTexture, m_AccumulationTexture2;
    int m_LastAccumUpdateFrameIndex = -1, m_LastAccumUpdateFrameIndex2 = -1;
    bool m_HasValidHistory = false;
    bool m_HasValidAccumulationOutput = false;
    int m_CurrentOutputAccumulationIndex = -1;
    std::shared_ptr<PooledTexture> m_CurrentOutputAccumulation;
    Int2 m_OutputRenderSize{}, m_InternalRenderSize{};
    TemporalAAMode m_Mode = TemporalAAMode::Legacy;
    TAAUScaleMode m_TAAUScaleMode = TAAUScaleMode::Balanced;
    bool m_ExposeCurrentOutputToConsumers = false;

    /// Stores a changed configuration and drops the output state; true when anything changed.
    bool ApplyConfiguration(TemporalAAMode mode, TAAUScaleMode scaleMode, Int2 output, Int2 internal);
    /// A new description (and the textures released) when the size or depth changed, or when no
    /// slot-0 texture exists for a positive size.
    void Init(int width, int height, int volumeDepth, GraphicsFormat format);
    /// Slot 0 when missing; slot 1 when missing with XR multi-pass or TAAU, else released. True
    /// when a texture was newly allocated.
    bool AllocateTargets(bool xrMultipass, bool taau);
    void DeallocateTargets();
    void InvalidateHistory();
    void InvalidateAccumulationOutput();
    void ResetTemporalState();
    bool HasValidTAAOutput() const { return m_HasValidAccumulationOutput && m_CurrentOutputAccumulation != nullptr; }
    const std::shared_ptr<PooledTexture>& GetCurrentTAAOutputTexture() const { return m_CurrentOutputAccumulation; }
    /// The current output as the command buffers name it (the slot's target).
    RenderTargetId CurrentOutputTarget() const;
    void CommitTAAOutput(int slot, std::shared_ptr<PooledTexture> texture, int64_t frameIndex, bool newFrame);
    void SetExposeCurrentOutputToConsumers(bool expose) { m_ExposeCurrentOutputToConsumers = expose; }

    const std::shared_ptr<PooledTexture>& Slot(int i) const {
        return i == 0 ? m_AccumulationTexture : m_AccumulationTexture2;
    }
    int LastWrite(int i) const { return i == 0 ? m_LastAccumUpdateFrameIndex : m_LastAccumUpdateFrameIndex2; }
    /// The command buffers' name of a slot: "_TaaAccumulationTex" or "_TaaAccumulationTex2".
    static RenderTargetId SlotTarget(int i);

    /// Textures allocated so far (tests).
    int allocations = 0;
};

/// Which TAA steps post-processing runs.
struct TAAUPostProcessExecutionPlan {
    bool RunLegacyTAABeforeUber = false;
    bool RunTAAUBeforeFinalUber = false;
    bool RunLateTAAUAfterFinalUber = false;
    bool FinalConsumersUseFinalColorChain = true;
    static TAAUPostProcessExecutionPlan Build(bool legacy, bool taau) { return {legacy, taau, false, true}; }
};

/// One camera's temporal state as its setup leaves it this frame.
struct TAAUCameraSetup {
    Int2 output{}, internal{};
    bool configurationChanged = false;
    bool allocated = false;
    /// What the camera data copied (the additional data's count is lowered after the copy).
    int resetHistoryFrames = 0;
};

/// The camera setup of a camera's temporal state: sizes, configuration, history description,
/// then the targets (allocated while either mode is on, released while TAA is off). `settings`
/// is the camera's own (its resetHistoryFrames is lowered by one after the copy).
TAAUCameraSetup SetupTemporalAACamera(TemporalAA::Settings& settings, TaaPersistentData& history, bool taauEnabled,
                                      bool temporalAAEnabled, Int2 cameraTarget, Int2 outputSize,
                                      GraphicsFormat colorFormat = GraphicsFormat::R16G16B16A16_SFloat);

/// A camera's history reset (its resetHistory asked for).
void ResetTemporalAAHistory(TemporalAA::Settings& settings, TaaPersistentData& history, int64_t frameNumber);

/// The TAA pass in TAAU mode: reads the history slot, writes the other slot with the VeryHigh
/// pass (4) and commits it as the current output. `settings` is the camera data's copy (its
/// resetHistoryFrames decides the frame influence). The values go to the material; its keywords
/// are recorded.
void RecordTAAU(CommandBuffer& cmd, PipelineMaterial& material, TaaPersistentData& history,
                const TemporalAA::Settings& settings, RenderTargetId source, int sourceHeight,
                RenderTargetId motionVectors, int64_t frameNumber);

/// The stock pass (Legacy): blends `source` with slot 0 into `dest` with the quality's pass, then
/// copies the result into slot 0 as the next frame's history.
void RecordLegacyTAA(CommandBuffer& cmd, PipelineMaterial& material, TaaPersistentData& history,
                     const TemporalAA::Settings& settings, RenderTargetId source, RenderTargetId dest,
                     RenderTargetId motionVectors, int64_t frameNumber);

/// The camera's motion between frames: this frame's view-projection and the one before (the
/// motion-vector pass publishes both). A reset makes the next frame's previous its current.
struct MotionVectorsPersistentData {
    Matrix4x4 viewProjection{1.0f}, previousViewProjection{1.0f};
    int64_t lastFrame = -1;
    /// Once per frame: the current becomes the previous (a first or reset frame: the same).
    void Update(const Matrix4x4& vp, int64_t frame);
    void Reset() { lastFrame = -1; }
};

}  // namespace stalwyn::render
