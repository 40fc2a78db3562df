// Temporal upsampling: the internal size of each scale mode, the Halton jitter sequence, and the
// two history slots taking turns across frames, configuration changes and resets.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "platform/render/pipeline/ComputeShader.h"
#include "platform/render/pipeline/PipelineRenderer.h"
#include "platform/render/pipeline/TemporalAA.h"

namespace stalwyn::test {
namespace {

using namespace render;

TEST(TemporalAATest, TheInternalSizeIsTheScaledOutputRoundedHalfToEven) {
    EXPECT_EQ(TemporalAA::InternalSize({1920, 1080}, TAAUScaleMode::Balanced), (Int2{1114, 626}));
    // Performance halves each side: 1920 by 1080 becomes 960 by 540.
    EXPECT_EQ(TemporalAA::InternalSize({1920, 1080}, TAAUScaleMode::Performance), (Int2{960, 540}));
    EXPECT_EQ(TemporalAA::InternalSize({1, 1}, TAAUScaleMode::Performance), (Int2{1, 1}));  // 0.5 -> 0 -> 1
    EXPECT_EQ(TemporalAA::InternalSize({5, 3}, TAAUScaleMode::Performance), (Int2{2, 2}));  // 2.5 -> 2, 1.5 -> 2
    // Mode numbers beyond either end are clamped: -1 gives the lowest scale, 0.5, and 7 gives the
    // highest, 0.77.
    EXPECT_FLOAT_EQ(TemporalAA::ResolveTAAUScale(-1), 0.5f);
    EXPECT_FLOAT_EQ(TemporalAA::ResolveTAAUScale(2), 0.67f);
    EXPECT_FLOAT_EQ(TemporalAA::ResolveTAAUScale(7), 0.77f);
    TemporalAA::Settings s;
    EXPECT_EQ(TemporalAA::ResolveQuality(s), TemporalAAQuality::VeryHigh);
    // The settings ask for the same quality as before, but legacy mode limits the result to High.
    s.mode = TemporalAAMode::Legacy;
    EXPECT_EQ(TemporalAA::ResolveQuality(s), TemporalAAQuality::High);
}

TEST(TemporalAATest, TheJitterWalksTheHaltonSequenceAndWrapsEvery1024Frames) {
    struct Case {
        // Signed, because a frame index may be negative and must still wrap into the sequence.
        int64_t frame;
        float x, y;
    };
    // Halton(i, 2) and Halton(i, 3) for i = frame mod 1024 + 1, minus one half.
    for (const Case c : {Case{0, 0.0f, 1.0f / 3 - 0.5f}, Case{1, -0.25f, 2.0f / 3 - 0.5f},
                         Case{2, 0.25f, 1.0f / 9 - 0.5f}, Case{3, -0.375f, 4.0f / 9 - 0.5f},
                         Case{1024, 0.0f, 1.0f / 3 - 0.5f}, Case{1023, 1.0f / 2048 - 0.5f, 0.0f},
                         Case{-1, 1.0f / 2048 - 0.5f, 0.0f}}) {
        const Vector2 j = TemporalAA::Jitter(c.frame);
        EXPECT_NEAR(j.x, c.x, 1e-6f) << c.frame;
        // The y values of these two rows are only placeholders; the real one is a longer sum and
        // is checked after the loop.
        if (c.frame != 1023 && c.frame != -1) {
            EXPECT_NEAR(j.y, c.y, 1e-6f) << c.frame;
        }
    }
    // Frame 1023 is index 1024 = 1101221 in base 3.
    const float y1024 = 1.0f / 3 + 2.0f / 9 + 2.0f / 27 + 1.0f / 81 + 1.0f / 729 + 1.0f / 2187;
    // The base 3 digits are mirrored behind the point, last digit first: 1/3, 2/9, 2/27, 1/81,
    // nothing for the zero digit, 1/729 and 1/2187.
    EXPECT_NEAR(TemporalAA::Jitter(1023).y, y1024 - 0.5f, 1e-6f);
    // Frame -1 wraps to 1023 rather than to a negative index, so both give the identical offset.
    EXPECT_EQ(TemporalAA::Jitter(-1), TemporalAA::Jitter(1023));
}

TEST(TemporalAATest, TheFilterWeightsFollowTheJitteredCentreAndSumToOne) {
    // Entry 0 is the centre, 1 to 4 are the direct neighbours and 5 to 8 the corners.
    const auto still = TemporalAA::FilterWeights({0.0f, 0.0f});
    float total = 0.0f;
    for (float w : still) total += w;
    EXPECT_NEAR(total, 1.0f, 1e-6f);
    EXPECT_NEAR(still[1], still[2], 1e-7f);  // the cross alike
    EXPECT_NEAR(still[5], still[8], 1e-7f);  // the corners alike
    EXPECT_GT(still[0], still[1]);
    EXPECT_GT(still[1], still[5]);
    // The weight falls off as the exponential of minus the squared distance times 0.5 / 0.22. At
    // distance 1 that leaves about 0.103 of the centre, and dividing by the centre's weight
    // cancels the normalisation.
    EXPECT_NEAR(still[1] / still[0], std::exp(-0.5f / 0.22f), 1e-5f);
    // Half a pixel to the right: the centre and the right neighbour weigh the same.
    const auto right = TemporalAA::FilterWeights({0.5f, 0.0f});
    EXPECT_NEAR(right[0], right[2], 1e-6f);
    EXPECT_GT(right[2], right[3]);
}

class TaauHistoryTest : public ::testing::Test {
protected:
    /// One frame of a TAAU camera: setup, then the pass.
    void Frame(int64_t frame, int runs = 1) {
        setup = SetupTemporalAACamera(settings, history, true, true, {1920, 1080}, {1920, 1080});
        // The reset count belongs to this frame only, so it goes into a copy and the test's
        // settings stay as they were.
        auto copy = settings;
        copy.resetHistoryFrames = setup.resetHistoryFrames;
        for (int i = 0; i < runs; ++i) {
            // Each run starts with an empty buffer, so Written() looks at the last run. The
            // material is not cleared and keeps its properties between runs.
            cmd.Clear();
            RecordTAAU(cmd, material, history, copy, RenderTargetId::Named("_Src"), setup.internal.y,
                       RenderTargetId::Named("_Motion"), frame);
        }
    }
    /// What the pass gave its material under that name (a number, vector or bound target).
    struct Read {
        Vector4 value;
        RenderTargetId source;
    };
    // An empty result means the pass never set the property, which a default of zero could not
    // tell apart.
    std::optional<Read> Global(const std::string& name) const {
        const int id = PipelineId(name);
        if (!material.HasProperty(id)) return std::nullopt;
        return Read{material.GetVector(id), material.GetTexture(id)};
    }
    float Float(const std::string& name) const { return Global(name) ? Global(name)->value.x : -1.0f; }
    // Gives 0 or 1 for the history slot bound as input and -1 for anything else. The pass must
    // have run first, since the optional is dereferenced unchecked.
    int ReadSlot() const {
        const auto read = PipelineName(Global("_TaaAccumulationTex")->source.id);
        return read == "_TaaAccumulationTex" ? 0 : read == "_TaaAccumulationTex2" ? 1 : -1;
    }
    // Returns the target of the first blit, after checking its pass and material, or an empty
    // string if none was recorded.
    std::string Written() const {
        for (const auto* op : cmd.OfKind(RenderOpKind::Blit)) {
            EXPECT_EQ(op->pass, 4);
            EXPECT_EQ(op->material, &material);
            return PipelineName(op->target.id);
        }
        return {};
    }
    TemporalAA::Settings settings;
    // Lives across calls to Frame, as a camera's history would, which is what lets the slots
    // alternate.
    TaaPersistentData history;
    TAAUCameraSetup setup;
    PipelineMaterial material{"Hidden/TAA"};
    CommandBuffer cmd;
};

TEST_F(TaauHistoryTest, TheSlotsTakeTurnsAndTheOutputBecomesTheNextHistory) {
    Frame(10);
    EXPECT_EQ(setup.internal, (Int2{1114, 626}));
    EXPECT_EQ(history.allocations, 2);
    EXPECT_EQ(ReadSlot(), 0);
    EXPECT_EQ(Written(), "_TaaAccumulationTex2");
    // The factor is output height over internal height, 1080 / 626, or about 1.725.
    EXPECT_FLOAT_EQ(Float("_UpscaleFactor"), 1080.0f / 626.0f);
    EXPECT_FLOAT_EQ(Float("_TaaFrameInfluence"), 1.0f);  // the new history resets
    EXPECT_TRUE(history.HasValidTAAOutput());
    EXPECT_EQ(history.GetCurrentTAAOutputTexture(), history.m_AccumulationTexture2);
    EXPECT_EQ(history.m_LastAccumUpdateFrameIndex2, 10);
    EXPECT_EQ(history.m_AccumulationTexture2->width(), 1920);

    // The slots change roles: what frame 10 wrote is now read, and the other slot is overwritten.
    Frame(11);
    EXPECT_EQ(ReadSlot(), 1);
    EXPECT_EQ(Written(), "_TaaAccumulationTex");
    EXPECT_FLOAT_EQ(Float("_TaaFrameInfluence"), 0.1f);
    const Vector2 j = TemporalAA::Jitter(11);
    EXPECT_EQ(Global("_TaaJitter")->value, (Vector4{j.x, j.y, 0, 0}));
    // The highest quality's neighbourhood weights go to the material with the rest.
    const auto* weights = material.GetFloatArray(PipelineId("_TaaFilterWeights"));
    ASSERT_NE(weights, nullptr);
    // The weights use the jitter multiplied by jitterScale, whereas _TaaJitter above carries it
    // unscaled.
    const auto expected = TemporalAA::FilterWeights(j * settings.jitterScale);
    EXPECT_EQ(*weights, std::vector<float>(expected.begin(), expected.end()));
    bool upsample = false;
    for (const auto* op : cmd.OfKind(RenderOpKind::SetKeyword))
        if (PipelineName(op->name) == "CORVANE_UPSAMPLE_TAA") upsample = op->flag;
    EXPECT_TRUE(upsample);
}

TEST_F(TaauHistoryTest, AScaleModeChangeDropsTheOutputButKeepsTheTextures) {
    Frame(1);
    Frame(2);  // slot 0 holds the output now
    settings.taauScaleMode = TAAUScaleMode::Quality;
    Frame(3);
    EXPECT_TRUE(setup.configurationChanged);
    // At a scale of 0.67 the sides are 1286.4 and 723.6, which round to 1286 and 724.
    EXPECT_EQ(setup.internal, (Int2{1286, 724}));
    EXPECT_EQ(ReadSlot(), 0);
    EXPECT_EQ(Written(), "_TaaAccumulationTex2");
    EXPECT_EQ(history.allocations, 2);  // same output size, no new textures
    EXPECT_FLOAT_EQ(Float("_TaaFrameInfluence"), 1.0f);  // the change resets fully
}

TEST_F(TaauHistoryTest, ASecondRunInOneFrameRewritesItsSlotFromTheOtherOne) {
    // Both runs carry frame index 5, so the second must not swap the slots again: it would then
    // read what it is about to replace.
    Frame(5, 2);
    EXPECT_EQ(Written(), "_TaaAccumulationTex2");
    EXPECT_EQ(ReadSlot(), 0);  // never the slot being written
    EXPECT_EQ(PipelineName(Global("_TaaMotionVectorTex")->source.id), "_BlackTexture");
}

TEST_F(TaauHistoryTest, AResetInvalidatesTheHistoryAndRestartsTheJitter) {
    Frame(40);
    ResetTemporalAAHistory(settings, history, 41);
    // The offset cancels the frame number: 41 - 41 = 0, so frame 41 gets the first jitter of the
    // sequence.
    EXPECT_EQ(settings.jitterFrameCountOffset, -41);
    EXPECT_FALSE(history.HasValidTAAOutput());
    // An index of -1 marks a slot as not written.
    EXPECT_EQ(history.m_LastAccumUpdateFrameIndex2, -1);
    Frame(41);
    EXPECT_EQ(ReadSlot(), 0);
    const Vector2 j = TemporalAA::Jitter(0);
    EXPECT_EQ(Global("_TaaJitter")->value, (Vector4{j.x, j.y, 0, 0}));
    EXPECT_FLOAT_EQ(Float("_TaaFrameInfluence"), 1.0f);

    // Switching upsampling off releases the second slot.
    EXPECT_TRUE(history.m_AccumulationTexture2);
    history.AllocateTargets(false, false);
    EXPECT_FALSE(history.m_AccumulationTexture2);
    EXPECT_EQ(TAAUPostProcessExecutionPlan::Build(true, false).RunLegacyTAABeforeUber, true);
    EXPECT_EQ(TAAUPostProcessExecutionPlan::Build(false, true).FinalConsumersUseFinalColorChain, true);
}

TEST(TaaPersistentDataTest, TheHistoryFormatFallsBackToTheFirstRenderableOne) {
    // The list is static device state, so it is reset at the end of the test to keep later tests
    // from inheriting it.
    GraphicsDevice::unrenderableFormats = {GraphicsFormat::R16G16B16A16_SFloat};
    TaaPersistentData h;
    h.Init(100, 50, 1, GraphicsFormat::R16G16B16A16_SFloat);
    // The requested format is the one marked unrenderable, so Init has to move on to another one.
    EXPECT_EQ(h.m_RtDesc.format, GraphicsFormat::B10G11R11);
    GraphicsDevice::Reset();
}

}  // namespace
}  // namespace stalwyn::test
