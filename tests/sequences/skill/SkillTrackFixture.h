/*
 * Gives skill track tests a director whose time they move by hand: a test loads one track from
 * JSON text, binds its target, sets a time and then checks nodes or captured log lines. Load puts
 * a new asset on the director, and Track, Bind and At work on whatever asset is there, so Load
 * comes first and a binding has to be made again after each new Load. Parentless nodes from Make
 * are kept for destruction at the end.
 */
#pragma once
// A skill sequence on a director of its own, read from a sequence file the way packages carry
// it, with the client's modules up (they register the track kinds) and the engine log captured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ClientContext.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineJson.h"
#include "sequences/skill/SkillEditorAgent.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

class SkillTrackTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        client = std::make_unique<ClientContext>();
        SkillEditorAgent::Reset();
        engine::Console::SetEchoToStderr(false);
        // The callback holds its own share of the line list instead of `this`. An entry is the
        // type name, a space and the text, such as "Error OnBehaviourPause", which is the form
        // Count compares with.
        consoleId_ = engine::Console::Subscribe(
            [log = log](const std::string& line, const std::string&, engine::LogType type) {
                log->push_back(std::string(engine::LogTypeName(type)) + " " + line);
            });
        seq = engine::Node::Create("Skill");
        director = seq->AddComponent<engine::PlayableDirector>();
        director->timeUpdateMode = engine::DirectorUpdateMode::Manual;
    }
    // Unsubscribes first, so nothing logged during cleanup reaches the list, then drops the nodes
    // and the director before the client context and the engine they were made under.
    void TearDown() override {
        engine::Console::Unsubscribe(consoleId_);
        SkillEditorAgent::Reset();
        // A test may have destroyed a node itself, so only those still alive are destroyed.
        // Children are not in the list, because they go with their parent.
        for (auto& node : nodes)
            if (node->IsAlive()) engine::Object::DestroyImmediate(node);
        nodes.clear();
        if (seq->IsAlive()) engine::Object::DestroyImmediate(seq);
        director.reset();
        client.reset();
        EngineTest::TearDown();
    }

    /// One track of `type` named "T" with the given clips (JSON array text).
    void Load(const std::string& type, const std::string& clips) {
        const std::string text = R"({"format": "stalwyn-timeline", "version": 1, "tracks": [{"name": "T", "type": ")" +
                                 type + R"(", "clips": )" + clips + "}]}";
        director->setPlayableAsset(engine::ReadTimeline(text, "skill.playable"));
    }
    engine::TrackAsset* Track() const { return director->playableAsset()->outputs().at(0).sourceObject; }
    void Bind(std::shared_ptr<engine::Object> target) { director->SetGenericBinding(Track(), std::move(target)); }
    /// Shows the sequence at `t`.
    void At(double t) {
        director->setTime(t);
        director->Evaluate();
    }
    std::shared_ptr<engine::Node> Make(const std::string& name, const std::shared_ptr<engine::Node>& parent = nullptr) {
        auto node = engine::Node::Create(name, parent);
        if (!parent) nodes.push_back(node);
        return node;
    }
    // Matches whole lines, type prefix included; a part of a line counts as nothing.
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : *log) n += l == line;
        return n;
    }

    std::unique_ptr<ClientContext> client;
    std::shared_ptr<engine::Node> seq;
    std::shared_ptr<engine::PlayableDirector> director;
    std::vector<std::shared_ptr<engine::Node>> nodes;
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

private:
    uint64_t consoleId_ = 0;
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace stalwyn::test
