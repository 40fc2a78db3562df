// The unit-special-kind track of skills: the kind list's lookups by label, the clip's Lua
// fragment and kind name, and kind 5 switching the battle scene's planar shadow off while its
// clip plays, only where the editor's hook gives a battle scene with a light-state component.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/light/LightAddtiveComponent.h"
#include "rendering/tracks/UnitSpecialKindTrack.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using rendering::LightAddtiveComponent;
using rendering::SkillEventKindSetting;
using rendering::UnitSpecialKindBehaviour;
using rendering::UnitSpecialKindClip;

std::shared_ptr<SkillEventKindSetting> Kinds() {
    auto setting = std::make_shared<SkillEventKindSetting>();
    setting->EventKindList = {{"hideUI", 1, "隐藏UI"}, {"hideShadow", 5, "隐藏平面阴影"}, {"again", 7, "隐藏UI"}};
    return setting;
}

class UnitSpecialKindTrackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client = std::make_unique<ClientContext>();
        engine::Console::SetEchoToStderr(false);
        SkillEditorAgent::Reset();
        seq = engine::Node::Create("Skill");
        director = seq->AddComponent<engine::PlayableDirector>();
    }
    void TearDown() override {
        SkillEditorAgent::Reset();
        engine::Object::DestroyImmediate(seq);
        if (scene) engine::Object::DestroyImmediate(scene);
        director.reset();
        client.reset();
        EngineTest::TearDown();
    }
    /// A battle scene whose light carries a light-state component with its planar shadow on.
    std::shared_ptr<LightAddtiveComponent> BattleScene(bool lightActive = true) {
        scene = engine::Node::Create("Battle");
        auto light = engine::Node::Create("Light", scene);
        light->SetActive(lightActive);
        auto component = engine::Node::Create("MaInLight", light)->AddComponent<LightAddtiveComponent>();
        component->PlanarShadowCtl.UsePlannarShadow = true;
        return component;
    }
    /// One clip of the kind with the label, from 0.5 s to 1.5 s, played in steps.
    void Play(const std::string& label, const std::shared_ptr<SkillEventKindSetting>& setting) {
        director->setPlayableAsset(engine::ReadTimeline(
            R"({"format": "stalwyn-timeline", "version": 1, "durationMode": "FixedLength", "duration": 3,
                "tracks": [{"name": "Kind", "type": "UnitSpecialKindTrack", "clips": [{"start": 0.5, "duration": 1,
                "asset": {"specialKindType": ")" + label + R"(", "kindValue": "1"}}]}]})",
            "kind.playable"));
        auto clip = std::dynamic_pointer_cast<UnitSpecialKindClip>(
            director->playableAsset()->outputs()[0].sourceObject->clips[0].asset);
        ASSERT_TRUE(clip);
        clip->setting = setting;
        director->Play();
    }
    void Tick(double dt) { director->Tick(dt, dt); }

    std::unique_ptr<ClientContext> client;
    std::shared_ptr<engine::Node> seq, scene;
    std::shared_ptr<engine::PlayableDirector> director;
};

TEST_F(UnitSpecialKindTrackTest, TheKindListFindsTheFirstRecordOfALabel) {
    const auto kinds = Kinds();
    struct Case {
        const char* notes;
        int kid;
        const char* name;
    };
    const Case cases[] = {
        {"隐藏UI", 1, "hideUI"},  // the first of two records with the label
        {"隐藏平面阴影", 5, "hideShadow"},
        {"无此项", 0, "null"},
        {"", 0, "null"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notes);
        EXPECT_EQ(kinds->GetKidByNotes(c.notes), c.kid);
        EXPECT_EQ(kinds->GetNameByNotes(c.notes), c.name);
    }
    EXPECT_EQ(kinds->GetEventkindNotes(), (std::vector<std::string>{"隐藏UI", "隐藏平面阴影", "隐藏UI"}));
}

TEST_F(UnitSpecialKindTrackTest, TheClipExportsItsValueAndTheNameOfItsKind) {
    UnitSpecialKindClip clip;
    EXPECT_EQ(clip.specialKindType, "隐藏UI");
    EXPECT_EQ(clip.ExportLua(), "") << "no value, no fragment";
    clip.kindValue = "3";
    EXPECT_EQ(clip.ExportLua(), "kindValue=\"3\"");
    clip.kindValue = "a\"b";
    EXPECT_EQ(clip.ExportLua(), "kindValue=\"a\\\"b\"") << "a quote cannot end the text early";

    clip.kindName = "stale";
    clip.OnKindChange();
    EXPECT_EQ(clip.kindName, "stale") << "without a setting the name is left alone";
    EXPECT_TRUE(clip.GetSpecialKindTypeList().empty());
    EXPECT_EQ(clip.ExportKind(), "") << "without a setting the kind has no name";

    clip.setting = Kinds();
    clip.specialKindType = "隐藏平面阴影";
    clip.OnKindChange();
    EXPECT_EQ(clip.kindName, "hideShadow");
    EXPECT_EQ(clip.GetSpecialKindTypeList().size(), 3u);
    clip.specialKindType = "无此项";
    EXPECT_EQ(clip.ExportKind(), "null");
    EXPECT_EQ(clip.kindName, "null");
}

TEST_F(UnitSpecialKindTrackTest, KindFiveHidesTheBattleScenesPlanarShadowWhileItsClipPlays) {
    auto light = BattleScene();
    SkillEditorAgent::GetBattleSceneRootHandle = [this] { return scene; };
    Play("隐藏平面阴影", Kinds());
    Tick(0.25);
    EXPECT_TRUE(light->PlanarShadowCtl.UsePlannarShadow);
    Tick(0.5);
    EXPECT_FALSE(light->PlanarShadowCtl.UsePlannarShadow) << "inside the clip";
    Tick(1.0);
    EXPECT_TRUE(light->PlanarShadowCtl.UsePlannarShadow) << "the clip ended";
}

TEST_F(UnitSpecialKindTrackTest, KindFiveWithoutABattleSceneOrItsLightAndOtherKindsDoNothing) {
    struct Case {
        const char* what;
        const char* label;
        bool hook;          // the editor's hook is set
        bool giveScene;     // and gives the scene
        bool lightActive;   // the light-state component's node is active
        std::shared_ptr<SkillEventKindSetting> setting;
    };
    const Case cases[] = {
        {"no hook", "隐藏平面阴影", false, false, true, Kinds()},
        {"the hook gives no scene", "隐藏平面阴影", true, false, true, Kinds()},
        {"the light is inactive", "隐藏平面阴影", true, true, false, Kinds()},
        {"another kind", "隐藏UI", true, true, true, Kinds()},
        {"no kind list", "隐藏平面阴影", true, true, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto light = BattleScene(c.lightActive);
        light->PlanarShadowCtl.UsePlannarShadow = false;  // a pause that switched it on would show
        SkillEditorAgent::GetBattleSceneRootHandle = nullptr;
        if (c.hook)
            SkillEditorAgent::GetBattleSceneRootHandle = [this, give = c.giveScene] {
                return give ? scene : nullptr;
            };
        Play(c.label, c.setting);
        Tick(0.75);
        light->PlanarShadowCtl.UsePlannarShadow = true;  // one that switched it off would show now
        Tick(0.5);
        EXPECT_TRUE(light->PlanarShadowCtl.UsePlannarShadow);
        Tick(1.0);
        EXPECT_TRUE(light->PlanarShadowCtl.UsePlannarShadow);
        director->Stop();
        engine::Object::DestroyImmediate(scene);
        scene.reset();
    }
}

TEST_F(UnitSpecialKindTrackTest, TheClipsPlayableTakesTheKindOfItsLabelAndTheReaderTakesItsTexts) {
    UnitSpecialKindClip clip;
    clip.specialKindType = "隐藏平面阴影";
    auto none = std::dynamic_pointer_cast<UnitSpecialKindBehaviour>(clip.CreateBehaviour(*director, nullptr));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->specialKind, 0);
    clip.setting = Kinds();
    auto five = std::dynamic_pointer_cast<UnitSpecialKindBehaviour>(clip.CreateBehaviour(*director, nullptr));
    EXPECT_EQ(five->specialKind, 5);

    director->setPlayableAsset(engine::ReadTimeline(
        R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"name": "Kind", "type": "UnitSpecialKindTrack",
            "clips": [{"start": 0, "asset": {"kindName": "hideUI"}}]}]})",
        "kind.playable"));
    const auto& timelineClip = director->playableAsset()->outputs()[0].sourceObject->clips[0];
    EXPECT_DOUBLE_EQ(timelineClip.duration, 0.5);
    auto read = std::dynamic_pointer_cast<UnitSpecialKindClip>(timelineClip.asset);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->specialKindType, "隐藏UI");
    EXPECT_EQ(read->kindName, "hideUI");
    EXPECT_THROW(engine::ReadTimeline(R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"name": "Kind",
                     "type": "UnitSpecialKindTrack", "clips": [{"start": 0, "asset": {"setting": "kinds"}}]}]})",
                                      "kind.playable"),
                 std::runtime_error);
}

}  // namespace
}  // namespace stalwyn::test
