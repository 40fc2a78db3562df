// Scene loading: single and additive loads, nodes kept across loads, failed loads.
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

// Checks which scenes and nodes survive loads and unloads. The scene source installed before each
// test takes the place of stored content: a load calls it, and the node it creates becomes a root
// of the scene being loaded. The tests then read the manager's static state and ask the nodes
// whether they are alive.
class SceneTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A scene "X" holds one root node "X-root"; "bad" fails half-way.
        SceneManager::SetSceneSource([](const std::string& name, Scene&, std::string& error) {
            // The node is created before the name is checked, so a failed load has already made
            // content that must not end up in a loaded scene.
            Node::Create(name + "-root");
            if (name == "bad") {
                error = "broken";
                return false;
            }
            return true;
        });
    }
};

TEST_F(SceneTest, SingleLoadReplacesScenesButKeepsMarkedNodes) {
    auto kept = Node::Create("kept");
    SceneManager::DontDestroyOnLoad(kept);
    auto lost = Node::Create("lost");
    Scene* a = SceneManager::LoadScene("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), a);
    EXPECT_FALSE(lost->IsAlive());
    EXPECT_TRUE(kept->IsAlive());
    // The kept node is alive but not among A's roots, so marked nodes are held apart from the
    // scene that was loaded.
    EXPECT_EQ(a->rootCount(), 1);
    EXPECT_EQ(a->rootNodes()[0]->name(), "A-root");
    SceneManager::LoadScene("B");
    EXPECT_TRUE(kept->IsAlive());
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "B");
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveScene) {
    Scene* a = SceneManager::LoadScene("A");
    Scene* b = SceneManager::LoadScene("B", LoadSceneMode::Additive);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene(), a);
    auto moved = Node::Create("moved");
    // Moving the node ties its life to b, so unloading b destroys it while the active scene stays.
    SceneManager::MoveNodeToScene(moved, b);
    EXPECT_EQ(moved->scene(), b);
    EXPECT_TRUE(SceneManager::UnloadScene(b));
    EXPECT_FALSE(moved->IsAlive());
    EXPECT_FALSE(SceneManager::UnloadScene(a));  // the last scene stays
}

TEST_F(SceneTest, FailedLoadLeavesLoadedScenesUntouched) {
    Scene* a = SceneManager::LoadScene("A");
    EXPECT_EQ(SceneManager::LoadScene("bad"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene(), a);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
    // A "bad-root" left behind in A would make this 2.
    EXPECT_EQ(a->rootCount(), 1);
}

TEST_F(SceneTest, AsyncLoadCompletesAtTheNextFrameAndRaisesSceneLoaded) {
    std::vector<std::string> loaded;
    SceneManager::AddSceneLoaded([&](Scene* s, LoadSceneMode) { loaded.push_back(s->name()); });
    auto op = SceneManager::LoadSceneAsync("A");
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(op->isDone());
    ASSERT_NE(op->scene(), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"A"}));
    auto failed = SceneManager::LoadSceneAsync("bad");
    Step();
    EXPECT_TRUE(failed->isDone());
    // A failed load also ends as done, so callers must test scene() for null to tell it from a
    // success.
    EXPECT_EQ(failed->scene(), nullptr);
}

}  // namespace
