// Components that only content creates, loaded from the templates of package "Main": the scene
// actions and their controller, the effect clock, the character-select sequence, the template
// bindings of a sequence and the timeline-preview effect controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "character/animator/SelectCharacter.h"
#include "character/effects/CharacterTimelineFXCtrl.h"
#include "client/ClientContext.h"
#include "lua/libs/effect/EffectTime.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/render/lighting/Light.h"
#include "platform/render/Shader.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "sequences/TimelineAdvanced.h"
#include "sequences/scene/SceneActionController.h"
#include "sequences/scene/SceneActionLuaTool.h"
#include "sequences/scene/SceneActionPressBlack.h"
#include "support/EngineFixture.h"

namespace stalwyn {
namespace {

// The templates are read from the source tree named by the build's STALWYN_SOURCE_DIR, so a test
// sees the JSON as it stands there without a package being built first.
const std::filesystem::path kPrefabs = std::filesystem::path(STALWYN_SOURCE_DIR) / "content/packsrc/Main/assets/res/prefab";

// Each test gets its own client context and its own list of loaded roots. Tests add roots through
// Load alone, which is what lets TearDown destroy them all.
class AuthoredComponentsTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        client.emplace();
    }
    // The template must hold exactly one root. The size check only records a failure, so at(0) is
    // what stops a test on an empty result, by throwing. The root is kept in the loaded list until
    // TearDown.
    std::shared_ptr<engine::Node> Load(const std::string& file) {
        auto roots = reflect::ContentLoader::InstantiateFile(kPrefabs / file, nullptr);
        EXPECT_EQ(roots.size(), 1u);
        loaded.push_back(roots.at(0));
        return roots.at(0);
    }
    // Runs in the reverse order of SetUp: the roots go while the client context still exists, then
    // the context, and the engine fixture last.
    void TearDown() override {
        for (auto& root : loaded) engine::Object::DestroyImmediate(root);
        loaded.clear();
        client.reset();
        test::EngineTest::TearDown();
    }

    // Optional, because the context may only be built after the base SetUp and has to be gone
    // before the base TearDown; a plain member would outlive both.
    std::optional<ClientContext> client;
    std::vector<std::shared_ptr<engine::Node>> loaded;
};

TEST_F(AuthoredComponentsTest, TheSceneActionStagePlaysItsDefaultGroupAndSwitchesGroupsThroughTheTool) {
    auto root = Load("SceneActionStage.json");
    auto controller = root->GetComponent<SceneActionController>();
    ASSERT_TRUE(controller);
    ASSERT_EQ(controller->actionGroupTriggers.size(), 3u);
    EXPECT_EQ(controller->actionGroupTriggers[1].actionList.size(), 3u);
    auto banner = root->Find("Banner");
    auto flag = root->Find("Flag");
    auto lamp = root->Find("Lamp")->GetComponent<render::Light>();
    auto dancer = root->Find("Dancer")->GetComponent<engine::Animator>();
    Step();  // the controller starts: group 1 hides the banner
    EXPECT_FALSE(banner->activeSelf());
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_FLOAT_EQ(lamp->intensity, 2.0f);
    EXPECT_FALSE(dancer->enabled()) << "as the template left it";

    // No Step follows, so the checks below hold only if PlayOne applies the group's actions within
    // the call.
    SceneActionLuaTool::PlayOne(root, 2);
    EXPECT_EQ(controller->oldPlayGroupId(), 2);
    EXPECT_TRUE(flag->activeSelf());
    EXPECT_FALSE(banner->activeSelf()) << "the start's group is not the remembered one and keeps running";
    EXPECT_TRUE(dancer->enabled());
    EXPECT_EQ(dancer->updateMode, engine::AnimatorUpdateMode::UnscaledTime);
    // With the scale at 0 the game time stands still over the 40 steps, so a fade that used scaled
    // time would leave the lamp at 2. The scale is global engine state and is put back before the
    // checks.
    engine::Time::setTimeScale(0.0f);  // the lamp fades on unscaled time
    Step(40);
    engine::Time::setTimeScale(1.0f);
    EXPECT_FLOAT_EQ(lamp->intensity, 0.0f);

    // Stop is checked without another Step, so the lamp has to be back at 2 as soon as the two
    // calls return.
    SceneActionLuaTool::SetLightParams(root, 2, 0.0f);
    SceneActionLuaTool::Stop(root, 2);  // and the default group again
    EXPECT_FLOAT_EQ(lamp->intensity, 2.0f);
    EXPECT_FALSE(flag->activeSelf());
    EXPECT_FALSE(dancer->enabled());
    EXPECT_EQ(controller->oldPlayGroupId(), 0);

    SceneActionLuaTool::PlayPressBlack(root, 0.8f, 0.1f);
    auto crowd = root->Find("Crowd")->GetComponent<SceneActionPressBlack>();
    EXPECT_FLOAT_EQ(crowd->black, 0.8f);
    EXPECT_TRUE(crowd->IsRunning());
    EXPECT_EQ(crowd->GroupIds, std::vector<int>{5}) << "left out, the action's own default";
}

TEST_F(AuthoredComponentsTest, TheStagesEffectClockDrivesTheGlobalVector) {
    Load("SceneActionStage.json");
    Step(3);
    const float t = static_cast<float>(engine::Time::time());
    const Vector4 v = render::Shader::GetGlobalVector(EffectTime::kEffectTime);
    // Rules out an unset vector: with all zeros the three ratio checks below would hold as well.
    EXPECT_GT(v.y, 0.0f);
    // The clock may lag the game time by one frame of 1/60 s; the extra 1e-4 absorbs float
    // rounding.
    EXPECT_NEAR(v.y, t, 1.0f / 60.0f + 1e-4f) << "the game time of this frame";
    // The components are fixed multiples of y: for y = 0.05 they are x = 0.0025, z = 0.1 and w =
    // 0.15.
    EXPECT_FLOAT_EQ(v.x, v.y / 20.0f);
    EXPECT_FLOAT_EQ(v.z, 2.0f * v.y);
    EXPECT_FLOAT_EQ(v.w, 3.0f * v.y);
}

TEST_F(AuthoredComponentsTest, TheCharacterSelectTemplateCarriesItsTimesBindingsAndPreviewedNodes) {
    auto root = Load("CharacterSelect.json");
    auto select = root->GetComponent<character::SelectCharacter>();
    ASSERT_TRUE(select);
    EXPECT_EQ(select->timeline, root->GetComponent<engine::PlayableDirector>());
    EXPECT_FLOAT_EQ(select->firstCharacterStartTime, 0.25f);
    EXPECT_FLOAT_EQ(select->firstCharacterEndTime, 1.0f);
    EXPECT_FLOAT_EQ(select->secondCharacterStartTime, 1.25f);

    auto fx = root->GetComponent<CharacterTimelineFXCtrl>();
    ASSERT_TRUE(fx);
    // The size is asserted rather than expected, since the next line indexes element 1.
    ASSERT_EQ(fx->_sceneNodes.size(), 2u);
    EXPECT_EQ(fx->_sceneNodes[1], root->Find("Woman"));
    EXPECT_EQ(fx->BlackListName, std::vector<std::string>{"Shadow"});

    auto advanced = root->GetComponent<TimelineAdvanced>();
    ASSERT_TRUE(advanced);
    ASSERT_EQ(advanced->sceneBindDic.size(), 1u);
    EXPECT_EQ(advanced->sceneBindDic[0].Key, "Stage/Banner");
    EXPECT_EQ(advanced->sceneBindDic[0].Value, "Props/Banner");

    // The sequence plays from the first character's start and holds at the end of its part.
    std::ifstream in(std::filesystem::path(STALWYN_SOURCE_DIR) / "content/packsrc/Main/assets/res/sequence/Intro.playable");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // The asset is set before OnSelectMan, which plays whatever the director holds at that moment.
    select->timeline->setPlayableAsset(engine::ReadTimeline(text, "intro.playable"));
    select->OnSelectMan();
    EXPECT_FALSE(advanced->isFirst) << "the template's bindings apply at the first play";
    // The first part runs from 0.25 to 1.0, which is 0.75 s. At 1/60 s a step that takes 45 steps,
    // so 60 leave room to see that the sequence holds instead of running on.
    Step(60);
    EXPECT_TRUE(select->timeline->isPaused());
    // The hold may overshoot the end by part of a frame, hence a range. Its upper bound of 1.1
    // also lies below 1.25, where the second character's part starts.
    EXPECT_GE(select->timeline->time(), 1.0);
    EXPECT_LT(select->timeline->time(), 1.1);
}

}  // namespace
}  // namespace stalwyn
