// Texture-baked props: the idle clip at start, corrected indices, the cross-fade values, and a
// freeze that holds the reached frame and resumes from it.
#include <gtest/gtest.h>

#include "character/skinning/GPUAnimationController.h"
#include "platform/device/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/Shader.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using TA::GPUAnimationController;

class BakedAnimationTest : public EngineTest {
protected:
    // Everything the controller needs is assigned while the node is inactive, so activation sees
    // complete data. Each call replaces the fixture's node and renderer, so Value and Number read
    // the prop made last.
    std::shared_ptr<GPUAnimationController> Make(bool autoPlay, std::vector<std::string> names) {
        node = engine::Node::Create("Prop");
        node->SetActive(false);
        renderer = node->AddComponent<render::MeshRenderer>();
        auto c = node->AddComponent<GPUAnimationController>();
        c->AutoPlay = autoPlay;
        c->AnimationNames = std::move(names);
        // The clips lie back to back in the baked frames: idle takes 60 from 0, wave 15 from 60,
        // and spin 30 from 75. The start frame reappears as w of the "_STBO" vectors, which is how
        // the tests recognise a clip there.
        c->animationDatas = {{"idle", 0, true, 0, 60, 30.0f, false}, {"wave", 1, false, 60, 15, 30.0f, false}, {"spin", 2, true, 75, 30, 30.0f, false}};
        c->renders = {renderer};
        node->SetActive(true);
        return c;
    }
    // The value is read back from the renderer's property block and not from the controller, so a
    // test fails if the controller changes its state without writing it out.
    Vector4 Value(const char* name) {
        render::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetVector(render::Shader::PropertyToID(name));
    }
    float Number(const char* name) {
        render::MaterialPropertyBlock block;
        renderer->GetPropertyBlock(block);
        return block.GetFloat(render::Shader::PropertyToID(name));
    }
    engine::Node::Ptr node;
    std::shared_ptr<render::MeshRenderer> renderer;
};

TEST_F(BakedAnimationTest, StartsOnTheIdleClipOrClipZeroAndCorrectsIndices) {
    // The start clip is looked up in AnimationNames, where "idle" is at 1 here, and not by its
    // place in animationDatas, where it is at 0.
    auto c = Make(false, {"wave", "idle", "spin"});
    EXPECT_EQ(c->currentIndex(), 1);
    auto d = Make(false, {"a", "b", "c"});
    EXPECT_EQ(d->currentIndex(), 0) << "no idle name: clip 0";
    // Play clamps its index: -3 becomes 0, while 3 and 8 become 2, the last of three. PlayNext
    // wraps instead, going from 2 to 0.
    d->Play(-3);
    EXPECT_EQ(d->currentIndex(), 0);
    d->Play(3);
    EXPECT_EQ(d->currentIndex(), 2);
    d->Play(8);
    EXPECT_EQ(d->currentIndex(), 2);
    d->PlayNext();
    EXPECT_EQ(d->currentIndex(), 0);
    d->PlayLast();
    EXPECT_EQ(d->currentIndex(), 2);
}

TEST_F(BakedAnimationTest, ACrossFadeWritesTheNewClipAsTheSecondValueUntilItEnds) {
    auto c = Make(false, {"idle", "wave", "spin"});
    Step(30, 1.0f / 30.0f);
    // Both vectors are checked before another frame runs, so Play itself has to write the new clip
    // to the block.
    c->Play(2);
    EXPECT_FLOAT_EQ(Value("_STBO2").w, 75.0f);
    EXPECT_FLOAT_EQ(Value("_STBO").w, 0.0f) << "still the clip faded from";
    Step(8, 1.0f / 30.0f);
    EXPECT_GT(Number("_FadePercent"), 0.2f);
    // With the 8 frames before, this makes 18 frames or 0.6 s, by which time the fade is over. The
    // new clip has then moved into "_STBO" and the percentage is back at 0, not left at 1.
    Step(10, 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(Value("_STBO").w, 75.0f);
    EXPECT_FLOAT_EQ(Number("_FadePercent"), 0.0f);
    EXPECT_FLOAT_EQ(Number("_FrameRate"), 30.0f);
}

TEST_F(BakedAnimationTest, AFreezeHoldsTheReachedFrameAndAResumeGoesOnFromIt) {
    auto c = Make(true, {"idle", "wave", "spin"});
    Step(40, 1.0f / 30.0f);
    const int playing = c->currentIndex();
    const Vector4 before = c->currentSTBO();
    // Deactivating the node is the freeze. The frame rate of 0 must be in the block at once, with
    // no further frame run.
    node->SetActive(false);
    EXPECT_GT(c->pauseTime(), 0.0f);
    EXPECT_FLOAT_EQ(Number("_FrameRate"), 0.0f);
    Step(30, 1.0f / 30.0f);  // a second frozen
    node->SetActive(true);
    EXPECT_FLOAT_EQ(c->pauseTime(), 0.0f);
    EXPECT_EQ(c->currentIndex(), playing);
    // x is the clip's start time. The 30 frozen frames last 1 s, and moving the start by the same
    // 1 s keeps the elapsed time as it was. With a start of 0, a freeze at 1.33 s and a resume at
    // 2.33 s, the start becomes 1 and the clip is still 1.33 s in.
    EXPECT_NEAR(c->currentSTBO().x, before.x + 1.0f, 1e-3f) << "the start moved by the frozen span";
    // Auto play goes on after a resume: a new clip starts within the longest allotted time.
    bool changed = false;
    const float startedAt = c->currentSTBO().x;
    // The limit is 600 frames, or 20 s, so the loop ends even if no clip starts. It watches the
    // start time and not the index, so a restart of the same clip would count too.
    for (int i = 0; i < 30 * 20 && !changed; ++i) {
        Step(1, 1.0f / 30.0f);
        changed = c->currentSTBO().x != startedAt;
    }
    EXPECT_TRUE(changed);
}

TEST_F(BakedAnimationTest, AClipStartsAtTheTimeSinceTheSceneLoadedOrTheRealTimeWhileEditing) {
    // Two seconds of frames, the scene loads, then one more second of frames.
    struct Case {
        bool playing;
        float scale;
        float start;  // the new clip's start in the drive time
    };
    // While playing, the start is the scaled time since the load: 30 frames of 1/30 s give 1.0 at
    // full speed and 0.5 at half. While editing, it is the unscaled total, 2 s + 1 s = 3.0,
    // whatever the scale and the load.
    for (const Case c : {Case{true, 1.0f, 1.0f}, Case{true, 0.5f, 0.5f}, Case{false, 0.5f, 3.0f}}) {
        // Each case needs clocks that start from zero, or the 3.0 of the last case would include
        // the time of the cases before it.
        engine::Engine::Reset();
        engine::Time::setTimeScale(c.scale);
        auto p = Make(false, {"idle", "wave", "spin"});
        Step(60, 1.0f / 30.0f);
        engine::Time::MarkLevelLoaded();
        Step(30, 1.0f / 30.0f);
        engine::Application::SetPlaying(c.playing);
        p->Play(2);
        // The playing flag and the time scale are shared state, so they are put back before the
        // next case or test runs.
        engine::Application::SetPlaying(true);
        engine::Time::setTimeScale(1.0f);
        EXPECT_NEAR(Value("_STBO2").x, c.start, 1e-3f) << c.playing << " " << c.scale;
    }
}

// Baked harmonics become the seven "_sh*" vectors: each coefficient lands in exactly one slot,
// and the manager hands a controller's vectors to the renderers below it at start.
TEST_F(BakedAnimationTest, HarmonicsBecomeTheSevenAmbientVectorsTheManagerHandsOut) {
    render::SphericalHarmonicsL2 sh;
    // Each value spells its own place, the tens being the channel and the units the coefficient,
    // so 12 is channel 1, coefficient 2. In the expected vectors, coefficient 0 goes to w after 1,
    // 2 and 3. The last vector collects coefficient 8 of the three channels, and its w is a
    // constant 1.
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 9; ++k) sh(c, k) = static_cast<float>(10 * c + k);
    const std::vector<Vector4> vectors = TA::GPUAnimationManager::GetShs(sh);
    const std::vector<Vector4> expected{{1, 2, 3, 0},   {11, 12, 13, 10}, {21, 22, 23, 20}, {4, 5, 6, 7},
                                        {14, 15, 16, 17}, {24, 25, 26, 27}, {8, 18, 28, 1}};
    EXPECT_EQ(vectors, expected);

    Make(false, {"idle"})->CustomSH = vectors;
    auto managerNode = engine::Node::Create("Props");
    auto manager = managerNode->AddComponent<TA::GPUAnimationManager>();
    manager->Controllers = {node->GetComponent<GPUAnimationController>()};
    // Controllers is assigned after the manager was added to an active node, so the hand-out has
    // to happen in a later frame and cannot be checked before this step.
    Step(2);
    const char* names[] = {"_shAr", "_shAg", "_shAb", "_shBr", "_shBg", "_shBb", "_shCr"};
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Value(names[i]), expected[i]) << names[i];
}

}  // namespace
}  // namespace stalwyn::test
