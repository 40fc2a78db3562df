// Effect instancing for scripts and pools: one auto-destruction component per instance, the
// effect-type path, asynchronous copies, timeline ends reported to the script's callback, and the
// collider helpers.
#include <gtest/gtest.h>

#include "assets/TemplateFixture.h"
#include "platform/anim/Animator.h"
#include "assets/templates/ParticleTemplateLoader.h"
#include "assets/templates/TemplateAssetHandler.h"
#include "assets/templates/EffectManager.h"
#include "assets/templates/ParticleAutoDestruction.h"
#include "lua/TemplateStaticFunctions.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/lua/LuaState.h"
#include "client/ScriptSurface.h"

namespace stalwyn::test {
namespace {

using T = TemplateStaticFunctions;

/// The sample package plus an effect template with a timeline director.
class TemplateStaticFunctionsTest : public AssetsTest {
protected:
    // The base fixture comes up first, and the template types are registered before the offline
    // package is set up. The callback writes two more assets into the package source: Placed,
    // which most tests here instance, and Timeline, whose node carries a PlayableDirector.
    void SetUp() override {
        AssetsTest::SetUp();
        RegisterTemplateTypes();
        InitOffline("v1", [](const std::filesystem::path& source) {
            WriteFile(source / "assets/res/ui/Placed.json",
                      R"({"nodes": [{"name": "Placed", "position": [1, 2, 3]}]})");
            WriteFile(source / "assets/res/extra/Timeline.json",
                      R"({"nodes": [{"name": "Timeline",
                          "components": [{"type": "PlayableDirector"}]}]})");
        });
        // Has to stay last: BoxColliderHelpers expects an empty console at first and then exactly
        // one line, so messages from the setup must not count.
        console.clear();
    }
};

TEST_F(TemplateStaticFunctionsTest, EveryInstanceCarriesExactlyOneAutoDestruction) {
    auto byName = T::getParticle(kPlacedBundle, "Placed");
    ASSERT_TRUE(byName);
    // Counting the components, rather than asking for one, also catches an instance that was given
    // the component twice.
    EXPECT_EQ(byName->GetComponents<ParticleAutoDestruction>().size(), 1u);
    EXPECT_EQ(byName->parent(), nullptr);
    auto byPath = T::getParticle("assets/res/ui/placed");
    ASSERT_TRUE(byPath);
    EXPECT_EQ(byPath->GetComponents<ParticleAutoDestruction>().size(), 1u);
    // A bundle that does not exist gives null and does not throw.
    EXPECT_EQ(T::getParticle(kMissingBundle, "Fx"), nullptr);
}

TEST_F(TemplateStaticFunctionsTest, AnIntegerEffectTypeIsTheEnumValue) {
    auto effect = T::getParticle(kPlacedBundle, "Placed", 2);
    ASSERT_TRUE(effect);
    auto loader = effect->GetComponent<ParticleTemplateLoader>();
    ASSERT_TRUE(loader);
    // The loader's loadHandler is the key of the effect's entry. This is an ASSERT because at() on
    // the next line would throw for a key that is not there.
    ASSERT_EQ(EffectManager::effectDataDict().count(loader->loadHandler), 1u);
    EXPECT_EQ(EffectManager::effectDataDict().at(loader->loadHandler).SceneNode, effect);
    EXPECT_EQ(effect->GetComponents<ParticleAutoDestruction>().size(), 1u);
}

// Results arrive only while frames are stepped. The callbacks write to locals by reference, so
// those locals have to live as long as a request can still answer.
TEST_F(TemplateStaticFunctionsTest, AsyncCopiesArriveWithAutoDestructionAndFailuresStaySilent) {
    std::shared_ptr<engine::Node> byName, byPath;
    int missing = 0;
    T::getParticleAsync(kPlacedBundle, "Placed", [&](std::shared_ptr<engine::Node> n) { byName = n; });
    auto handler = T::getParticleAsync("assets/res/ui/placed",
                                       [&](std::shared_ptr<engine::Node> n) { byPath = n; });
    ASSERT_TRUE(handler);
    T::getParticleAsync(kMissingBundle, "Fx", [&](std::shared_ptr<engine::Node>) { ++missing; });
    T::getParticleAsync(kPlacedBundle, "Placed", nullptr);  // no callback: still instanced
    ASSERT_TRUE(StepUntil([&] { return byName && byPath; }));
    EXPECT_EQ(byName->GetComponents<ParticleAutoDestruction>().size(), 1u);
    EXPECT_EQ(byPath->GetComponents<ParticleAutoDestruction>().size(), 1u);
    // The wait above ends once both good copies are there. These extra frames give the failed
    // request time to call back, which it must not do.
    Step(5);
    EXPECT_EQ(missing, 0);

    std::shared_ptr<engine::Node> cancelled;
    auto released = T::getParticleAsync("assets/res/ui/placed",
                                        [&](std::shared_ptr<engine::Node> n) { cancelled = n; });
    // Released before a single frame has passed, so the request is still open; ten frames later
    // its callback must not have run.
    released->Release();
    Step(10);
    EXPECT_FALSE(cancelled);
}

TEST_F(TemplateStaticFunctionsTest, EndActionReplacesTheDestructionAndNeedsTheComponent) {
    auto effect = T::getParticle(kPlacedBundle, "Placed");
    int ends = 0;
    T::setParticleEndAction(effect, [&] { ++ends; });
    EXPECT_TRUE(effect->GetComponent<ParticleAutoDestruction>()->DestroyAction);
    // A node without the auto-destruction component is refused in the same way as a null node.
    EXPECT_THROW(T::setParticleEndAction(engine::Node::Create("Bare"), [] {}),
                 std::invalid_argument);
    EXPECT_THROW(T::setParticleEndAction(nullptr, [] {}), std::invalid_argument);
}

TEST_F(TemplateStaticFunctionsTest, BoxColliderHelpers) {
    auto node = engine::Node::Create("Box");
    EXPECT_EQ(T::GetBoxCollider(nullptr), nullptr);
    EXPECT_TRUE(console.empty());
    // Null is answered silently, while a real node without a collider costs one error line.
    EXPECT_EQ(T::GetBoxCollider(node), nullptr);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], "E no have boxcollider");
    // SetTrigger throws for a node that has no collider, yet ignores a null node, as the end of
    // this test shows.
    EXPECT_THROW(T::SetTrigger(node, true), std::invalid_argument);

    T::SetBoxCollider(node, 0.5f);
    // The second call adds another collider and does not resize the first. The argument is half
    // the edge: 0.5 gives a size of 1 on each axis. With two colliders, the helpers below work on
    // the first.
    T::SetBoxCollider(node, 0.5f);
    auto boxes = node->GetComponents<physics::BoxCollider>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0]->size, Vector3(1.0f));
    T::SetTrigger(node, true);
    EXPECT_TRUE(boxes[0]->isTrigger);
    EXPECT_EQ(T::GetBoxCollider(node), boxes[0]);
    T::SetBoxCollider(nullptr, 1.0f);
    T::SetTrigger(nullptr, true);
    EXPECT_EQ(T::AddDodgePlayComponent(nullptr), nullptr);
}

TEST_F(TemplateStaticFunctionsTest, ParticlesPlayAndStopBelowTheNodeAndMirroringDoesNothing) {
    auto root = engine::Node::Create("Fx");
    auto a = root->AddComponent<engine::ParticleSystem>();
    auto child = engine::Node::Create("Child", root);
    auto b = child->AddComponent<engine::ParticleSystem>();
    // Both systems are stopped first, so that isPlaying below can only come from PlayAllParticle.
    // One sits on the root and one on a child, which shows that the call goes down the tree.
    a->Stop();
    b->Stop();
    T::PlayAllParticle(root);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    T::StopAllParticle(root);
    EXPECT_TRUE(a->isStopped());
    EXPECT_TRUE(b->isStopped());
    EXPECT_THROW(T::PlayAllParticle(nullptr), std::invalid_argument);
    // Unlike PlayAllParticle, this call accepts null, and it leaves the stopped systems as they
    // were.
    T::SetMirrorParticle(root, false);
    T::SetMirrorParticle(nullptr);
    EXPECT_TRUE(b->isStopped());
}

}  // namespace
}  // namespace stalwyn::test
