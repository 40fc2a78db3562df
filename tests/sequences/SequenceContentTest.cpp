// Sequence and editor components authored as content: a template's TimeLineLuaBehaviour relays
// the director it names rather than its own node's, the story editor's actor proxy drives the
// node it names, the baked-animator frame count is bounded where the file sets it, and the skill
// editor's tables are data assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/reflect/DataAssetJson.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "rendering/tracks/SkillEventKindSetting.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"
#include "sequences/skill/ActionKindSO.h"
#include "sequences/skill/SkillEditorConst.h"
#include "sequences/skill/playback/PlaybackAnimator.h"
#include "sequences/story/StoryActorProxies.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

using engine::PlayableDirector;

constexpr const char* kSequence = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [
    {"name": "Banner", "type": "Activation", "clips": [{"start": 0, "duration": 2}]}]})";

class SequenceContentTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client = std::make_unique<ClientContext>();
    }
    void TearDown() override {
        for (auto& root : roots) engine::Object::DestroyImmediate(root);
        roots.clear();
        client.reset();
        EngineTest::TearDown();
    }
    std::shared_ptr<engine::Node> Load(const std::string& text) {
        roots = reflect::ContentLoader::InstantiateText(text, "template.json");
        return roots.at(0);
    }
    std::unique_ptr<ClientContext> client;
    std::vector<std::shared_ptr<engine::Node>> roots;
};

TEST_F(SequenceContentTest, TheTemplatesDirectorIsTheOneWhoseEventsReachTheCallbacks) {
    auto seq = Load(R"({"nodes": [{"name": "Seq",
      "components": [{"type": "PlayableDirector"},
                     {"type": "TimeLineLuaBehaviour", "fields": {"_playableDirector": {"ref": "Seq/Stage"}}}],
      "children": [{"name": "Stage", "components": [{"type": "PlayableDirector"}]}]}]})");
    auto own = seq->GetComponent<PlayableDirector>();
    auto stage = seq->Find("Stage")->GetComponent<PlayableDirector>();
    EXPECT_EQ(seq->GetComponent<TimeLineLuaBehaviour>()->_playableDirector.lock(), stage);
    std::vector<PlayableDirector*> played;
    TimelineManager::SetTimeLinePlayedCallBack(seq, {{}, [&played](PlayableDirector* d) { played.push_back(d); }});
    for (const auto& director : {own, stage}) {
        director->setPlayableAsset(engine::ReadTimeline(kSequence, "seq.playable"));
        director->Play();
    }
    EXPECT_EQ(played, std::vector<PlayableDirector*>{stage.get()});

    // Left out, the node's own director is taken.
    auto bare = Load(R"({"nodes": [{"name": "Seq", "components": [
      {"type": "PlayableDirector"}, {"type": "TimeLineLuaBehaviour"}]}]})");
    EXPECT_EQ(bare->GetComponent<TimeLineLuaBehaviour>()->_playableDirector.lock(),
              bare->GetComponent<PlayableDirector>());
}

TEST_F(SequenceContentTest, TheActorProxyDrivesTheNodeItNames) {
    auto stage = Load(R"({"nodes": [{"name": "Stage", "children": [
      {"name": "Actor"},
      {"name": "Proxy", "position": [1, 2, 3],
       "components": [{"type": "SceneActorProxy", "fields": {"targetObject": {"ref": "Stage/Actor"}}}]}]}]})");
    auto actor = stage->Find("Actor");
    EXPECT_EQ(stage->Find("Proxy")->GetComponent<SceneActorProxy>()->targetObject.lock(), actor);
    Step();
    EXPECT_EQ(actor->position(), Vector3(1, 2, 3));
}

TEST_F(SequenceContentTest, TheBakedFrameCountIsBounded) {
    auto text = [](const std::string& frame) {
        return R"({"nodes": [{"name": "Fx", "components": [{"type": "PlaybackAnimator", "fields": {"frame": )" + frame +
               "}}]}]}";
    };
    EXPECT_EQ(Load(text("240"))->GetComponent<PlaybackAnimator>()->Frame(), 240);
    for (const char* frame : {"-1", "108001"}) {
        try {
            Load(text(frame));
            ADD_FAILURE() << frame << " loaded";
        } catch (const reflect::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("frame"), std::string::npos) << e.what();
        }
    }
}

TEST_F(SequenceContentTest, TheSkillEditorsTablesAreDataAssets) {
    auto kinds = std::dynamic_pointer_cast<ActionKindSO>(reflect::DataAssetJson::Parse(R"json({"type": "ActionKindSO",
      "fields": {"actionKinds": [{"KindName": "shake", "Description": "震屏", "Content": "Shake({0})"},
                                 {"KindName": "slow", "Description": "慢放"}]}})json",
                                                                                         "assets/skill/actionkinds"));
    ASSERT_TRUE(kinds);
    EXPECT_EQ(kinds->getKindNames(), (std::vector<std::string>{"震屏", "慢放"}));
    EXPECT_EQ(kinds->GetTemp("震屏"), "Shake({0})");
    EXPECT_EQ(kinds->GetKindName("慢放"), "slow");

    auto setting = std::dynamic_pointer_cast<rendering::SkillEventKindSetting>(reflect::DataAssetJson::Parse(
        R"({"type": "SkillEventKindSetting", "fields": {"EventKindList": [{"name": "HideUI", "kid": 3, "notes": "隐藏UI"}]}})",
        "assets/skill/eventkinds"));
    ASSERT_TRUE(setting);
    EXPECT_EQ(setting->GetKidByNotes("隐藏UI"), 3);
    EXPECT_EQ(setting->GetNameByNotes("隐藏UI"), "HideUI");

    auto settings = std::dynamic_pointer_cast<SkillEditorConst>(reflect::DataAssetJson::Parse(
        R"({"type": "SkillEditorConst", "fields": {"MaxLenegth": 12, "OverlayChilds": ["OwnEffect"]}})",
        "assets/skill/editor"));
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->MaxLenegth, 12.0f);
    EXPECT_EQ(settings->OverlayChilds, std::vector<std::string>{"OwnEffect"});
    EXPECT_EQ(settings->MinLength, 4.2f);  // left out, the editor's default
}

}  // namespace
}  // namespace stalwyn::test
