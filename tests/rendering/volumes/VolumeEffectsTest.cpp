// The game's effect volumes and their renderers, read back from the recorded command buffers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/device/Screen.h"
#include "platform/render/Shader.h"
#include "platform/render/pipeline/RenderPipeline.h"
#include "platform/render/volume/Volume.h"
#include "platform/render/volume/VolumeManager.h"
#include "rendering/pipeline/GamePipeline.h"
#include "rendering/volumes/VolumeRenderers.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace rendering;
using render::CommandBuffer;
using render::PipelineName;
using render::RenderOpKind;
using render::RenderTargetId;

class VolumeEffectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Console::SetEchoToStderr(false);
        // The callback captures the fixture itself, so it must be unsubscribed before the fixture
        // and its console vector go.
        consoleId_ = engine::Console::Subscribe(
            [this](const std::string& c, const std::string&, engine::LogType) { console.push_back(c); });
        // The volume stack belongs to a singleton. Without a reset here and in TearDown, an
        // override from one test would leave effects active in the next.
        render::VolumeManager::instance().stack().Reset();
        // The blur pyramid takes its level sizes from the screen, so the sizes expected below
        // follow from 1920 by 1080.
        engine::Screen::SetResolution(1920, 1080, true);
        InstallGamePipeline();
    }
    void TearDown() override {
        engine::Console::Unsubscribe(consoleId_);
        render::VolumeManager::instance().stack().Reset();
        EngineTest::TearDown();
    }
    // Gives the component the renderers read from, so an override made on it takes effect at the
    // next Render without a scene or a profile.
    template <class T>
    static T& Stack() {
        return render::VolumeManager::instance().stack().GetComponent<T>();
    }
    /// The blits a renderer recorded, as "pass" or "copy".
    static std::vector<std::string> Blits(const CommandBuffer& cmd) {
        // A blit with a material counts as a pass and one without as a plain copy. The pass number
        // is printed as recorded, so -1 can appear.
        std::vector<std::string> out;
        for (const auto* op : cmd.OfKind(RenderOpKind::Blit))
            out.push_back(op->material ? "pass " + std::to_string(op->pass) : "copy");
        return out;
    }

    std::vector<std::string> console;
    engine::Console::SubscriptionId consoleId_ = 0;
    const RenderTargetId src = RenderTargetId::Named("_Src"), depth = RenderTargetId::Named("_Depth"),
                         dst = RenderTargetId::Named("_Dst");
    render::RenderingData data;
};

TEST_F(VolumeEffectsTest, EachComponentIsActiveExactlyWhenItHasSomethingToDraw) {
    EXPECT_FALSE(CircleBlurVolume{}.IsActive());
    EXPECT_FALSE(RadialBlurV2Volume{}.IsActive());
    EXPECT_FALSE(DualKawaseBlurVolume{}.IsActive());
    EXPECT_FALSE(GlitchImageBlockVolume{}.IsActive());
    EXPECT_FALSE(GlitchAnalogNoise{}.IsActive());
    EXPECT_FALSE(ScreenEffectVolume{}.IsActive());
    EXPECT_FALSE(UniqueSkillVolume{}.IsActive());

    CircleBlurVolume circle;
    circle.CircleBlurCenterX.Override(0.2f);
    circle.CircleBlurRange.Override(3.0f);
    EXPECT_FALSE(circle.IsActive());  // centre and range alone draw nothing
    circle.CircleBlurRadian.Override(0.1f);
    EXPECT_TRUE(circle.IsActive());

    RadialBlurV2Volume radial;
    // A negative radius blurs too, so the activity check has to look for a value other than 0 and
    // not for one above it.
    radial.BlurRadius.Override(-1.0f);
    EXPECT_TRUE(radial.IsActive());
    // The radius goes back to 0 so that the fringe intensity alone has to make the component
    // active.
    radial.BlurRadius.Override(0.0f);
    radial.ChromaticAberrationIntensity.Override(0.3f);
    EXPECT_TRUE(radial.IsActive());

    ScreenEffectVolume screen;
    screen.GrayFactor.Override(0.5f);
    EXPECT_TRUE(screen.IsActive());
    UniqueSkillVolume skill;
    skill.Progress.Override(0.01f);
    EXPECT_TRUE(skill.IsActive());
    GlitchImageBlockVolume block;
    block.Fade.Override(0.2f);
    EXPECT_TRUE(block.IsActive());
    GlitchAnalogNoise noise;
    noise.NoiseFading.Override(0.2f);
    EXPECT_TRUE(noise.IsActive());
}

TEST_F(VolumeEffectsTest, ParametersStartUnoverriddenStayInRangeAndRefuseNaN) {
    RadialBlurV2Volume radial;
    for (auto* p : radial.parameters()) EXPECT_FALSE(p->overrideState);
    // Override clamps rather than rejects: 5 becomes 1, and minus infinity becomes the lower bound
    // of -1.
    radial.BlurRadius.Override(5.0f);
    EXPECT_FLOAT_EQ(radial.BlurRadius.value, 1.0f);
    radial.BlurRadius.Override(-std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(radial.BlurRadius.value, -1.0f);
    // Without this the radius would still be -1 from the line before, and IsActive would be true
    // for a reason other than the NaN.
    radial.BlurRadius.Override(0.0f);
    radial.BlurRadius.Override(std::nanf(""));
    EXPECT_EQ(radial.BlurRadius.value, 0.0f);  // a NaN cannot switch the blur on
    EXPECT_FALSE(radial.IsActive());
    DualKawaseBlurVolume kawase;
    kawase.Iteration.Override(99);
    EXPECT_EQ(kawase.Iteration.value, 8);
}

TEST_F(VolumeEffectsTest, TheDataBuildsTheEightRenderersOnceInDrawingOrder) {
    // All the shaders are registered before the list is first requested, because the renderers are
    // built at that moment.
    for (const auto& s : {"Hidden/Corvane/RadialBlur", "Hidden/Corvane/Twist", "Hidden/Corvane/DualKawaseBlur",
                          "Hidden/Corvane/ScreenEffect", "Hidden/Corvane/GlitchImageBlock",
                          "Hidden/Corvane/GlitchAnalogNoise", "Hidden/Corvane/UniqueSkill", "Hidden/Corvane/Blit"})
        render::Shader::Register(s);
    VolumeRendererData data;
    const auto& list = data.GetVolumeRenderers();
    std::vector<std::string> names;
    for (const auto& r : list) names.push_back(r->profilingSampler);
    EXPECT_EQ(names, (std::vector<std::string>{"CircleBlur", "RadialBlur", "RadialBlur", "DualKawaseBlur",
                                               "GlitchImageBlock", "GlitchAnalogNoise", "ScreenEffect", "UniqueSkill"}));
    // The same address and the same first renderer show that a second call returns the existing
    // list. Renderers keep state between frames, such as a glitch clock, which a rebuild would
    // lose.
    EXPECT_EQ(&data.GetVolumeRenderers(), &list);
    EXPECT_EQ(data.GetVolumeRenderers()[0].get(), list[0].get());
    EXPECT_NE(dynamic_cast<UniqueSkillVolumeRenderer*>(list.back().get()), nullptr);
}

TEST_F(VolumeEffectsTest, AMissingShaderLogsOnceAndLeavesItsRendererInactive) {
    VolumeRendererData data;
    // The names must be changed before the first GetVolumeRenderers, since the list is built once
    // and not again.
    data.Shaders.ScreenEffectPS = "";
    data.Shaders.UniqueSkillPS = "Hidden/NotOnThisDevice";
    render::Shader::Register(data.Shaders.TwistPS);
    const auto& list = data.GetVolumeRenderers();
    data.GetVolumeRenderers();
    EXPECT_EQ(console, (std::vector<std::string>{"Missing shader. volume renderer will not execute. Check for missing "
                                                 "reference in the volume renderer data resources."}));
    // Each of the three effects gets something to draw, so the inactive ones can only be held back
    // by their missing shader.
    Stack<ScreenEffectVolume>().FadeFactor.Override(1.0f);
    Stack<UniqueSkillVolume>().Progress.Override(1.0f);
    Stack<CircleBlurVolume>().CircleBlurRadian.Override(0.2f);
    EXPECT_FALSE(list[6]->IsActive());
    EXPECT_FALSE(list[7]->IsActive());
    EXPECT_TRUE(list[0]->IsActive());
}

TEST_F(VolumeEffectsTest, RadialBlurStepsBlurFringeOrBothAcrossItsTwoPositions) {
    render::Shader::Register("Hidden/Corvane/RadialBlur");
    VolumeRendererData vrd;
    const auto& list = vrd.GetVolumeRenderers();
    struct Case {
        float blur, chroma;
        std::vector<std::string> expected;
    };
    // The first position takes the blur if there is one and otherwise the fringe. The second does
    // the fringe only when the first was used for the blur, and otherwise copies the image on, so
    // the result ends in the same target in all three cases.
    for (const Case& c : {Case{0.5f, 0.0f, {"pass 2", "copy"}}, Case{0.0f, 0.3f, {"pass 7", "copy"}},
                          Case{0.5f, 0.3f, {"pass 2", "pass 7"}}}) {
        // The stack keeps overrides between cases, so both values are set each time, including the
        // 0 that switches one of them off.
        auto& v = Stack<RadialBlurV2Volume>();
        v.BlurRadius.Override(c.blur);
        v.ChromaticAberrationIntensity.Override(c.chroma);
        CommandBuffer cmd;
        list[1]->Render(cmd, src, depth, dst, data);
        // Source and destination are swapped, as when two effects in a chain hand the image back
        // and forth.
        list[2]->Render(cmd, dst, depth, src, data);
        EXPECT_EQ(Blits(cmd), c.expected) << c.blur << " " << c.chroma;
        const auto* m = static_cast<const RadialBlurRenderer*>(list[1].get())->material();
        // The parameters reach the material scaled: a radius of 0.5 becomes 0.01, and an intensity
        // of 0.3 becomes 0.015 on the next line.
        EXPECT_FLOAT_EQ(m->GetVector("_Params").x, c.blur * 0.02f);
        EXPECT_FLOAT_EQ(m->GetFloat("_Chroma_Params"), c.chroma * 0.05f);
    }
}

TEST_F(VolumeEffectsTest, DualKawasePyramidIsSizedFromTheScreenAndReleasesAllButTheLastRead) {
    render::Shader::Register("Hidden/Corvane/DualKawaseBlur");
    VolumeRendererData vrd;
    auto& kawase = *vrd.GetVolumeRenderers()[3];
    auto& v = Stack<DualKawaseBlurVolume>();
    v.BlurRadius.Override(3.0f);
    v.Iteration.Override(1);
    render::RenderTargetPool pool;
    CommandBuffer one;
    one.SetPool(&pool);
    kawase.Render(one, src, depth, dst, data);
    // Each iteration takes two temporaries, one for the way down and one for the way up. The first
    // level is half the screen, 960 by 540.
    const auto gets = one.OfKind(RenderOpKind::GetTemporaryRT);
    ASSERT_EQ(gets.size(), 2u);
    EXPECT_EQ(gets[0]->descriptor.width, 960);
    EXPECT_EQ(gets[0]->descriptor.height, 540);
    EXPECT_EQ(Blits(one), (std::vector<std::string>{"pass -1", "pass 1"}));
    EXPECT_EQ(one.OfKind(RenderOpKind::Blit).back()->target, dst);
    ASSERT_EQ(one.OfKind(RenderOpKind::ReleaseTemporaryRT).size(), 1u);  // the up level; the read one waits
    EXPECT_EQ(PipelineName(one.OfKind(RenderOpKind::ReleaseTemporaryRT)[0]->target.id), "_BlurMipUp0");
    // The texture read by the last blit is still held after Render. Only this call returns it,
    // which brings the pool's count to 0.
    one.ReleaseAllTemporaries();
    EXPECT_EQ(pool.inUse(), 0u);

    v.Iteration.Override(8);
    CommandBuffer eight;
    kawase.Render(eight, src, depth, dst, data);
    const auto levels = eight.OfKind(RenderOpKind::GetTemporaryRT);
    ASSERT_EQ(levels.size(), 16u);
    // Eight halvings with the fraction dropped take 1920 to 7 and 1080 to 4.
    EXPECT_EQ(levels.back()->descriptor.width, 7);
    EXPECT_EQ(levels.back()->descriptor.height, 4);
    // Eight blits go down, seven come back up and one writes the destination. With one iteration
    // the same sum is 1 + 0 + 1, the two blits seen above.
    EXPECT_EQ(eight.OfKind(RenderOpKind::Blit).size(), 8u + 7u + 1u);
    EXPECT_EQ(eight.OfKind(RenderOpKind::ReleaseTemporaryRT).size(), 15u);

    // Half of 1 rounds down to 0, which is no valid texture size, so every level has to stay at 1.
    engine::Screen::SetResolution(1, 1, true);
    CommandBuffer tiny;
    kawase.Render(tiny, src, depth, dst, data);
    for (const auto* op : tiny.OfKind(RenderOpKind::GetTemporaryRT)) EXPECT_EQ(op->descriptor.width, 1);
}

TEST_F(VolumeEffectsTest, GlitchesWrapTheirClockAndLimitThemselvesToTheStencilWhenAsked) {
    // 99.99 + 0.02 is past the wrap, and the clock restarts at exactly 0 instead of carrying over
    // the remaining 0.01.
    EXPECT_EQ(AdvanceGlitchTime(99.99f, 0.02f), 0.0f);
    EXPECT_FLOAT_EQ(AdvanceGlitchTime(1.0f, 0.5f), 1.5f);
    render::Shader::Register("Hidden/Corvane/GlitchImageBlock");
    VolumeRendererData vrd;
    // The cast relies on the drawing order checked above, where the image block glitch is at index
    // 4. If that order changes, the index has to change with it.
    auto& block = static_cast<GlitchImageBlockRenderer&>(*vrd.GetVolumeRenderers()[4]);
    auto& v = Stack<GlitchImageBlockVolume>();
    v.Fade.Override(0.5f);
    data.deltaTime = 0.25f;
    CommandBuffer whole;
    block.Render(whole, src, depth, dst, data);
    EXPECT_EQ(Blits(whole), (std::vector<std::string>{"pass -1"}));
    // The clock starts at 1 and Render adds the frame's 0.25 s to it.
    EXPECT_FLOAT_EQ(block.TimeX, 1.25f);
    EXPECT_FLOAT_EQ(block.material()->GetVector("_Params").x, 1.25f * 0.5f);
    EXPECT_EQ(PipelineName(whole.OfKind(RenderOpKind::SetGlobalTexture)[0]->name), "_MainTex");

    v.StencilComp.Override(3);
    v.StencilRef.Override(1);
    CommandBuffer limited;
    block.Render(limited, src, depth, dst, data);
    // With a stencil test the effect may touch only part of the image, so the source is first
    // copied whole and the glitch is then drawn over it as a mesh, with the depth target bound for
    // the stencil.
    EXPECT_EQ(Blits(limited), (std::vector<std::string>{"copy"}));
    const auto targets = limited.OfKind(RenderOpKind::SetRenderTarget);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->target, dst);
    EXPECT_EQ(targets[0]->depth, depth);
    // The depth target is only tested against in this draw, so its contents need not be stored
    // afterwards.
    EXPECT_EQ(targets[0]->depthStore, render::StoreAction::DontCare);
    ASSERT_EQ(limited.OfKind(RenderOpKind::DrawMesh).size(), 1u);
    EXPECT_EQ(limited.OfKind(RenderOpKind::DrawMesh)[0]->pass, 0);
    EXPECT_EQ(block.material()->GetInt("_StencilComp"), 3);
    EXPECT_EQ(block.material()->GetInt("_StencilRef"), 1);
}

TEST_F(VolumeEffectsTest, UniqueSkillDrawsOverTheDestinationWithoutCopyingTheSource) {
    render::Shader::Register("Hidden/Corvane/UniqueSkill");
    VolumeRendererData vrd;
    auto& skill = *vrd.GetVolumeRenderers()[7];
    Stack<UniqueSkillVolume>().Progress.Override(0.6f);
    CommandBuffer cmd;
    skill.Render(cmd, src, depth, dst, data);
    // The destination is drawn over directly, so whoever calls this renderer cannot rely on the
    // source having been copied there first.
    EXPECT_TRUE(cmd.OfKind(RenderOpKind::Blit).empty());
    const auto targets = cmd.OfKind(RenderOpKind::SetRenderTarget);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->depth, depth);
    // Unlike the stencilled glitch, this draw keeps the depth contents.
    EXPECT_EQ(targets[0]->depthStore, render::StoreAction::Store);
    EXPECT_EQ(cmd.OfKind(RenderOpKind::DrawMesh)[0]->pass, -1);
    // The source still reaches the shader, bound as a global texture instead of being the input of
    // a blit.
    EXPECT_EQ(cmd.OfKind(RenderOpKind::SetGlobalTexture)[0]->source, src);
}

TEST_F(VolumeEffectsTest, ActiveEffectsChainInListOrderInsideTheFramesPostProcessing) {
    auto cam = engine::Node::Create("Main")->AddComponent<engine::Camera>();
    cam->renderPostProcessing = true;
    auto volume = engine::Node::Create("Volume")->AddComponent<render::Volume>();
    volume->profile = std::make_shared<render::VolumeProfile>();
    // The skill is added before the circle blur on purpose: the expected order below is the
    // reverse, so it must come from the renderer list and not from the profile.
    volume->profile->Add<UniqueSkillVolume>()->Progress.Override(0.5f);
    volume->profile->Add<CircleBlurVolume>()->CircleBlurRadian.Override(0.25f);
    Step();
    const auto& frame = render::RenderPipeline::lastFrame();
    ASSERT_EQ(frame.size(), 1u);
    const auto& ops = frame[0].cmd->ops();
    std::vector<std::string> scopes;
    std::vector<std::pair<int, int>> steps;
    // Samples and blits before the PostProcessing scope are skipped. The flag is never cleared, so
    // the final blit after it is collected too.
    bool inPost = false;
    for (const auto& op : ops) {
        if (op.kind == RenderOpKind::BeginSample) {
            const auto& n = PipelineName(op.name);
            if (n == "PostProcessing") inPost = true;
            else if (inPost) scopes.push_back(n);
        }
        // The skill draws a mesh and records no blit, so the second entry here already belongs to
        // the uber pass.
        if (inPost && op.kind == RenderOpKind::Blit) steps.emplace_back(op.source.id, op.target.id);
    }
    EXPECT_EQ(scopes, (std::vector<std::string>{"CircleBlur", "UniqueSkill", "UberPost", "FinalBlit"}));
    // The circle blur wrote A->B, the skill drew B into A, and the uber pass reads A.
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(PipelineName(steps[0].first), "_CameraColorAttachmentA");
    EXPECT_EQ(PipelineName(steps[0].second), "_CameraColorAttachmentB");
    // Reading from A proves that the targets were swapped after the skill as well. Had the chain
    // skipped that swap, the uber pass would read B and the skill would be missing from the frame.
    EXPECT_EQ(PipelineName(steps[1].first), "_CameraColorAttachmentA");
}

TEST_F(VolumeEffectsTest, WithEveryComponentAtItsDefaultsNoCustomStepRuns) {
    auto cam = engine::Node::Create("Main")->AddComponent<engine::Camera>();
    cam->renderPostProcessing = true;
    Step();
    // at() throws if the step rendered no camera, so an empty frame cannot pass as one without
    // custom effects.
    const auto& cmd = *render::RenderPipeline::lastFrame().at(0).cmd;
    for (const auto* op : cmd.OfKind(RenderOpKind::BeginSample))
        EXPECT_TRUE(PipelineName(op->name).find("Blur") == std::string::npos) << PipelineName(op->name);
    auto* ext = render::RenderPipeline::extension();
    ASSERT_NE(ext, nullptr);
    // The count is 8, the length of the renderer list, although no effect ran, so it must not be
    // read as the number of active effects.
    EXPECT_EQ(ext->CustomPostSteps(render::RenderPipeline::lastFrame()[0].data), 8);
}

}  // namespace
}  // namespace stalwyn::test
