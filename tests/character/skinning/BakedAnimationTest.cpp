// Texture-baked props: the idle clip at start, corrected indices, the cross-fade values, and a
// freeze that holds the reached frame and resumes from it.
#include <gtest/gtest.h>

#include "character/skinning/GPUAnimationController.h"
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
    std::shared_ptr<GPUAnimationController> Make(bool autoPlay, std::vector<std::string> names) {
        node = engine::Node::Create("Prop");
        node->SetActive(false);
        renderer = node->AddComponent<render::MeshRenderer>();
        auto c = node->AddComponent<GPUAnimationController>();
        c->AutoPlay = autoPlay;
        c->AnimationNames = std::move(names);
        c->animationDatas = {{"idle", 0, true, 0, 60, 30.0f, false}, {"wave", 1, false, 60, 15, 30.0f, false}, {"spin", 2, true, 75, 30, 30.0f, false}};
        c->renders = {renderer};
        node->SetActive(true);
        return c;
    }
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
    auto c = Make(false, {"wave", "idle", "spin"});
    EXPECT_EQ(c->currentIndex(), 1);
    auto d = Make(false, {"a", "b", "c"});
    EXPECT_EQ(d->currentIndex(), 0) << "no idle name: clip 0";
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
    c->Play(2);
    EXPECT_FLOAT_EQ(Value("_STBO2").w, 75.0f);
    EXPECT_FLOAT_EQ(Value("_STBO").w, 0.0f) << "still the clip faded from";
    Step(8, 1.0f / 30.0f);
    EXPECT_GT(Number("_FadePercent"), 0.2f);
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
    node->SetActive(false);
    EXPECT_GT(c->pauseTime(), 0.0f);
    EXPECT_FLOAT_EQ(Number("_FrameRate"), 0.0f);
    Step(30, 1.0f / 30.0f);  // a second frozen
    node->SetActive(true);
    EXPECT_FLOAT_EQ(c->pauseTime(), 0.0f);
    EXPECT_EQ(c->currentIndex(), playing);
    EXPECT_NEAR(c->currentSTBO().x, before.x + 1.0f, 1e-3f) << "the start moved by the frozen span";
    // Auto play goes on after a resume: a new clip starts within the longest allotted time.
    bool changed = false;
    const float startedAt = c->currentSTBO().x;
    for (int i = 0; i < 30 * 20 && !changed; ++i) {
        Step(1, 1.0f / 30.0f);
        changed = c->currentSTBO().x != startedAt;
    }
    EXPECT_TRUE(changed);
}

}  // namespace
}  // namespace stalwyn::test
