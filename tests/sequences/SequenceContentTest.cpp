// Sequence and editor components authored as content: a template's TimeLineLuaBehaviour relays
// the director it names rather than its own node's, the story editor's actor proxy drives the
// node it names, and the baked-animator frame count is bounded where the file sets it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "platform/engine/Node.h"
#include "platform/reflect/ContentError.h"
#include "platform/reflect/ContentLoader.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "sequences/TimeLineLuaBehaviour.h"
#include "sequences/TimelineManager.h"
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

}  // namespace
}  // namespace stalwyn::test
