// GPU-skinning frame maths: frames, following frames and progress within a clip, the loop period
// blending the last frame into the first, cross-fades, time offsets, the packed scale form, the
// end callback and the instance's clip range; the baked data read as content.
#include <gtest/gtest.h>

#include "character/skinning/GPUSkinningAnimator.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/engine/Node.h"
#include "platform/render/Shader.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using namespace stalwyn::GpuSkinning;

// Frame ranges include both ends, so "idle" has 10 frames, "run" 20 and "hit" 5. The first clip
// starts at frame 10, which makes a frame counted from the clip's start differ from one counted in
// the whole bake. Each call returns a new object, so tests can't affect each other through it.
std::shared_ptr<GpuSkinningAnimData> Data() {
    auto data = std::make_shared<GpuSkinningAnimData>();
    data->clips = {{"idle", 10, 19, 10.0f}, {"run", 20, 39, 20.0f}, {"hit", 40, 44, 10.0f}};
    data->totalFrame = 45;
    data->totalBoneNum = 30;
    return data;
}

TEST(GpuSkinningAnimationTest, AClipsFramesFollowingFramesAndProgress) {
    GPUSkinningAnimation anim;
    anim.Initial(Data());
    // The duration counts both end frames: (19 - 10 + 1) / 10 = 1.0 s.
    EXPECT_FLOAT_EQ(anim.animData->clips[0].getDuration(), 1.0f);
    anim.playAnimation("idle", true, 0.0f);
    // The loop period is one frame time longer than the clip, 1.0 + 0.1 s, which leaves room to
    // blend the last frame into the first. With nothing playing before, the clip is current
    // without an Update.
    EXPECT_FLOAT_EQ(anim.curAnimationInfo.loopDuration, 1.1f);
    anim.Update(0.55f);
    EXPECT_EQ(anim.getFrameIndex(), 14);
    // Ten frames have nine steps between them, so 0.55 of the clip is 10 + 0.55 * 9 = 14.95. The
    // whole part is the frame and the rest is the progress towards frame 15.
    EXPECT_NEAR(anim.curAnimationInfo.fCurFrame, 14.95f, 1e-4f);
    EXPECT_EQ(anim.getBlendFrameIndex(), 15);
    EXPECT_NEAR(anim.getBlendProgress(), 0.95f, 1e-4f);
    anim.Update(0.5f);  // 1.05 s: past the clip, inside the loop period
    EXPECT_EQ(anim.getFrameIndex(), 19);
    EXPECT_EQ(anim.getBlendFrameIndex(), 10) << "the last frame blends into the first";
    // The same sum runs on past the clip's end: 10 + 1.05 * 9 = 19.45, so the progress is 0.45 and
    // not the 0.5 that half a frame time would suggest.
    EXPECT_NEAR(anim.getBlendProgress(), 0.45f, 1e-4f);
    // An unknown name is ignored and the running clip stays.
    anim.playAnimation("missing", true, 0.0f);
    EXPECT_EQ(anim.curAnimationInfo.animClip->name, "idle");
}

TEST(GpuSkinningAnimationTest, CrossFadesAndTimeOffsets) {
    GPUSkinningAnimation anim;
    anim.Initial(Data());
    anim.playAnimation("idle", true, 0.0f);
    anim.playAnimation("run", true, 0.5f);
    anim.Update(0.25f);
    // During a cross-fade the blend frame and progress change their meaning: the frame is the new
    // clip's current one, and the progress is the share of the fade, 0.25 / 0.5. The following
    // frame within the old clip is not reported meanwhile.
    EXPECT_EQ(anim.getBlendFrameIndex(), anim.nextAnimationInfo.getAnimCurFrame(true));
    EXPECT_FLOAT_EQ(anim.getBlendProgress(), 0.5f);
    anim.playAnimation("hit", false, 0.2f);  // the fading clip becomes current at once
    EXPECT_EQ(anim.curAnimationInfo.animClip->name, "run");
    EXPECT_EQ(anim.nextAnimationInfo.animClip->name, "hit");
    // The full 0.2 s fade passes in one update, so "hit" moves from next to current and the next
    // slot is emptied.
    anim.Update(0.2f);
    EXPECT_FALSE(anim.nextAnimationInfo.hasData);
    EXPECT_EQ(anim.curAnimationInfo.animClip->name, "hit");
    anim.playAnimation("idle", true, 0.0f);
    anim.Update(0.01f);
    EXPECT_EQ(anim.curAnimationInfo.animClip->name, "idle") << "blend 0 takes over with the first step";
    GPUSkinningAnimation offset;
    offset.Initial(Data());
    offset.playAnimation("idle", 2.5f, false, 0.0f);
    // The offset wraps by the loop period of 1.1 s: 2.5 - 2 * 1.1 = 0.3. Wrapping by the 1.0 s
    // clip length would give 0.5.
    EXPECT_NEAR(offset.curAnimationInfo.timer, 0.3f, 1e-5f);
    GPUSkinningAnimation hold;
    hold.Initial(Data());
    hold.playAnimation("hit", false, 0.0f);
    // "hit" lasts 0.5 s, so 3 s is far past its end. Both frame indices are then 44, and blending
    // between them shows that frame alone.
    hold.Update(3.0f);
    EXPECT_EQ(hold.getFrameIndex(), 44);
    EXPECT_EQ(hold.getBlendFrameIndex(), 44);
    EXPECT_FLOAT_EQ(hold.getBlendProgress(), 1.0f) << "a clip that does not loop stays on its last frame";
}

class GpuSkinningComponentTest : public EngineTest {};

TEST_F(GpuSkinningComponentTest, ThePackedFormCarriesTheFlagAndTheBlendFrameInScaleZ) {
    auto node = engine::Node::Create("Crowd");
    // The negative x is what sets m_scaleXFlag to 1000 on activation; the flag travels in scale z
    // because y and z are overwritten with frame data.
    node->setLocalScale({-1, 1, 1});
    node->SetActive(false);
    node->AddComponent<render::MeshRenderer>();
    auto packed = node->AddComponent<ModifyModelMatrixGPUSkinningAnimator>();
    packed->textAsset = Data();
    node->SetActive(true);
    EXPECT_EQ(packed->m_scaleXFlag, 1000);
    int ended = 0;
    packed->PlayAnimation("idle", true, 0.0f, [&] { ++ended; });
    Step(11, 0.05f);
    const Vector3 s = node->localScale();
    EXPECT_FLOAT_EQ(s.x, -1.0f);
    EXPECT_FLOAT_EQ(s.y, 14.0f);
    // After 11 * 0.05 = 0.55 s the clip is at frame 14 with 0.95 progress towards 15, so z is 1000
    // + 15 + 0.95, and y holds the 14.
    EXPECT_NEAR(s.z, 1015.95f, 1e-3f);
    Step(10, 0.05f);
    // At 21 * 0.05 = 1.05 s the clip's 1.0 s is over but its 1.1 s loop period is not, so the
    // callback goes by the clip length.
    EXPECT_EQ(ended, 1);
    Step(30, 0.05f);
    EXPECT_EQ(ended, 1) << "fires once";
    // While a clip plays, the node's own scale holds packed values, so a new real scale is given
    // through setScale, which also works out the flag again.
    packed->setScale({2, 1, 1});
    EXPECT_EQ(packed->m_scaleXFlag, 0);
}

TEST_F(GpuSkinningComponentTest, TheBlockFormAndTheInstancesCorrectedRange) {
    auto node = engine::Node::Create("Npc");
    node->SetActive(false);
    auto renderer = node->AddComponent<render::MeshRenderer>();
    auto material = std::make_shared<render::Material>("Crowd");
    renderer->sharedMaterials = {material};
    auto animator = node->AddComponent<GPUSkinningAnimator>();
    animator->textAsset = Data();
    animator->mat = material;
    node->SetActive(true);
    animator->PlayAnimation("run", false, 0.0f);
    Step(10, 0.05f);
    render::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const Vector4 v = block.GetVector(GPUSkinningAnimator::AnimatorDataId());
    // "run" lasts 1.0 s, so 0.5 s is 20 + 0.5 * 19 = 29.5: frame 29, blending into 30.
    EXPECT_FLOAT_EQ(v.x, 29.0f);
    EXPECT_FLOAT_EQ(v.y, 30.0f);
    EXPECT_FLOAT_EQ(v.w, 0.0f);
    // For an unknown clip the second argument comes back as the length.
    EXPECT_FLOAT_EQ(animator->GetAnimationLength("nothing", 0.1f), 0.1f);

    for (const int asked : {0, 9}) {
        auto holder = engine::Node::Create("Prop");
        holder->SetActive(false);
        auto child = engine::Node::Create("Mesh", holder);
        child->AddComponent<render::MeshRenderer>()->sharedMaterials = {std::make_shared<render::Material>("Prop")};
        auto instance = holder->AddComponent<GpuSkinningInstance>();
        instance->textAsset = Data();
        instance->AnimIndex = asked;
        holder->SetActive(true);
        Step(1);
        // AnimIndex counts from 1, and the corrected value is written back to the field: 0 becomes
        // 1, the clip starting at frame 10, and 9 becomes 3, the one starting at 40.
        EXPECT_EQ(instance->AnimIndex, asked == 0 ? 1 : 3);
        EXPECT_FLOAT_EQ(instance->block().GetFloat(render::Shader::PropertyToID("_AnimStart")), asked == 0 ? 10.0f : 40.0f);
    }
    auto bare = engine::Node::Create("Bare")->AddComponent<GpuSkinningInstance>();
    EXPECT_FALSE(bare->enabled()) << "no mesh renderer: switched off";
}

// The baked data as a data asset: its clips read back; a clip that could not play (no frame
// rate, a range running backwards) or a count out of bounds fails the file at its place.
TEST(GpuSkinningAnimDataContentTest, ReadsItsClipsAndRefusesOnesThatCouldNotPlay) {
    // The asset names its class by the "type" text, so the type has to be registered before
    // parsing.
    RegisterGpuSkinningAnimDataType();
    auto asset = reflect::DataAssetJson::Parse(
        R"({"type": "GpuSkinningAnimData", "fields": {"totalFrame": 30, "totalBoneNum": 4,
            "clips": [{"name": "run", "startFrame": 0, "endFrame": 19, "frameRate": 20},
                      {"name": "stop", "startFrame": 20, "endFrame": 29}]}})",
        "assets/res/fx/crowd");
    auto data = std::dynamic_pointer_cast<GpuSkinningAnimData>(asset);
    ASSERT_NE(data, nullptr);
    // The asset's name is the last part of the path handed to Parse.
    EXPECT_EQ(data->name(), "crowd");
    ASSERT_NE(data->Find("stop"), nullptr);
    EXPECT_EQ(data->Find("stop")->frameRate, 30.0f);  // the clip's default
    EXPECT_FLOAT_EQ(data->Find("run")->getDuration(), 1.0f);

    struct Case {
        const char* fields;
        const char* place;
        const char* problem;
    };
    for (const Case& c : {
             Case{R"({"clips": [{"name": "a", "frameRate": 0}]})", "fields.clips", "frameRate must be above 0"},
             Case{R"({"clips": [{"name": "a"}, {"name": "b", "startFrame": 4, "endFrame": 2}]})", "fields.clips",
                  "clips[1]: expected 0 <= startFrame <= endFrame, got 4 and 2"},
             Case{R"({"totalBoneNum": 5000})", "fields.totalBoneNum", "expected a number from 0 to 1024"},
         }) {
        SCOPED_TRACE(c.fields);
        try {
            (void)reflect::DataAssetJson::Parse(
                std::string(R"({"type": "GpuSkinningAnimData", "fields": )") + c.fields + "}", "bad.asset");
            // Reaching this line means the bad content was accepted. The failure is recorded
            // without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "read";
        } catch (const reflect::ContentError& e) {
            // The place must match exactly, while the problem need only occur in the message. For
            // a bad clip the place stops at the list, and the message may give the index, as in
            // "clips[1]".
            EXPECT_EQ(e.place(), c.place) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace stalwyn::test
