// The script functions: clip-set loads with fallback clips, the same set answered at once, a set
// whose component goes before it finishes, single clips, one-shot play, prefetch, layers of any
// height and the defaults without a component or entry.
#include <gtest/gtest.h>

#include <limits>

#include "character/animation/AnimFixture.h"
#include "character/animation/TavroAnimationLua.h"

namespace stalwyn::test {
namespace {

using namespace TavroAnim;
using A = TavroAnimationLua;
using Cache = TavroAnimationClipCache;

// Calls the static script functions the way a script would, by entry name and clip path, on a node
// whose component is created in SetUp. A load goes through the shared clip cache, becomes an entry
// of the component and only then reports through its callback; if the clips are already cached,
// all of this happens inside the call. Tests therefore watch three things: the entries, the
// reference count of each path and the logged errors. Shutdown runs before the base fixture is
// taken down.
class TavroAnimationLuaTest : public AnimPackageTest {
protected:
    void SetUp() override {
        AnimPackageTest::SetUp();
        hero = engine::Node::Create("Hero");
        // The node has no component yet; passing true has one added to it.
        com = A::GetTavroAnimationCom(hero, true);
        ASSERT_NE(com, nullptr);
    }
    void TearDown() override {
        A::Shutdown();
        AnimPackageTest::TearDown();
    }
    std::shared_ptr<engine::Node> hero;
    A::ComPtr com;
};

TEST_F(TavroAnimationLuaTest, ASetLoadFallsBackToItsBackupEntryAndReportsItsTag) {
    // Each pair maps an entry to the one whose clip stands in when its own load fails. The word
    // "ignore" means going without, and "nothing" is a key that the set does not contain.
    A::SetBackupClipConfig(7, {{"dash", "run"}, {"jump", "ignore"}, {"roll", "nothing"}});
    int done = 0;
    A::LoadAnimationClipsAsync(com,
                               {{"idle", kIdlePath}, {"run", kRunPath}, {"dash", kMissingPath},
                                {"jump", kMissingPath}, {"roll", kBrokenPath}, {"", kRunPath}},
                               7, [&](const A::ComPtr& c) { done += c == com; });
    // Of six pairs, three become entries: idle, run and dash, which borrows run's clip. Jump is
    // dropped silently, roll with an error about its backup key, and the pair with an empty key is
    // refused.
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    EXPECT_EQ(com->AnimTag, 7);
    EXPECT_TRUE(A::IsContains(com, "dash"));
    EXPECT_EQ(A::GetClipName(com, "dash"), "run");
    EXPECT_FALSE(A::IsContains(com, "jump"));
    EXPECT_FALSE(A::IsContains(com, "roll"));
    EXPECT_EQ(ErrorsWith("TavroAnimation.LoadAnimationClipsParallel: Backup key nothing not found in configData."), 1u);
    EXPECT_EQ(ErrorsWith("TavroAnimation.LoadAnimationClipsParallel: Invalid key-value pair:  = "), 1u);
    EXPECT_EQ(Cache::RefCount(kRunPath), 1) << "run and dash share one node, one reference";
    EXPECT_EQ(Cache::RefCount(kIdlePath), 1);

    // The same tag and count: answered at once, nothing loaded.
    int again = 0;
    // The names are new, but the tag is 7 again and three pairs match the three entries the
    // component holds, so the set counts as already loaded.
    A::LoadAnimationClipsAsync(com, {{"a", kIdlePath}, {"b", kIdlePath}, {"c", kIdlePath}}, 7,
                               [&](const A::ComPtr&) { ++again; });
    EXPECT_EQ(again, 1);
    EXPECT_EQ(Cache::RefCount(kIdlePath), 1);
    EXPECT_EQ(A::GetBackupClipPath(7, "dash"), "run");
    // Backups are kept by tag; a tag without any gives no value, which differs from an empty text.
    EXPECT_EQ(A::GetBackupClipPath(8, "dash"), std::nullopt);
}

TEST_F(TavroAnimationLuaTest, ACachedSetCompletesBeforeTheCallReturns) {
    // Fills the cache and takes one reference for each path, so idle stands at 2 once the
    // component's entry adds its own.
    A::LoadAnimationClipsToPoolSync({{"idle", kIdlePath}, {"run", kRunPath}}, nullptr);
    int done = 0;
    A::LoadAnimationClipsAsync(com, {{"idle", kIdlePath}, {"run", kRunPath}}, 1, [&](const A::ComPtr&) { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Cache::RefCount(kIdlePath), 2);
}

TEST_F(TavroAnimationLuaTest, ASetWhoseComponentGoesReturnsEveryReferenceAndCallsNothing) {
    int done = 0;
    A::LoadAnimationClipsAsync(com, {{"idle", kIdlePath}, {"run", kRunPath}}, 1, [&](const A::ComPtr&) { ++done; });
    // The load has just started and its component goes before any step has run.
    engine::Object::DestroyImmediate(hero);
    ASSERT_TRUE(StepUntil([] { return !Cache::IsLoading(kIdlePath) && !Cache::IsLoading(kRunPath); }));
    Step(2);
    EXPECT_EQ(done, 0);
    // The count is 0 and not -1: the clips did finish loading and stay cached, just with nobody
    // holding them.
    EXPECT_EQ(Cache::RefCount(kIdlePath), 0);
    EXPECT_EQ(Cache::RefCount(kRunPath), 0);
}

TEST_F(TavroAnimationLuaTest, AnErrorInTheCallbackIsLoggedAndTheReferencesStayWithTheEntries) {
    A::LoadAnimationClipsToPoolSync({{"idle", kIdlePath}}, nullptr);
    // The clip is cached, so the callback throws inside this very call; the exception has to be
    // logged and not reach the caller.
    A::LoadAnimationClipsAsync(com, {{"idle", kIdlePath}}, 3,
                               [](const A::ComPtr&) { throw std::runtime_error("script failed"); });
    EXPECT_EQ(ErrorsWith("TavroAnimation.LoadAnimationClipsParallel: Exception script failed"), 1u);
    // The tag and the entry are set before the callback runs, so its failure does not undo them.
    // The count of 2 is the pool's reference plus the entry's.
    EXPECT_EQ(com->AnimTag, 3);
    EXPECT_EQ(Cache::RefCount(kIdlePath), 2);
    int prefetched = 0;
    A::LoadAnimationClipsToPool({{"run", kRunPath}}, [&] {
        // Counted before the throw, so the wait below can end; the pool keeps its reference to run
        // all the same.
        ++prefetched;
        throw std::runtime_error("again");
    });
    ASSERT_TRUE(StepUntil([&] { return prefetched == 1; }));
    EXPECT_EQ(Cache::RefCount(kRunPath), 1);
}

TEST_F(TavroAnimationLuaTest, OncePlayClipAddsAnimatorComponentAndEntryThenPlays) {
    auto bare = engine::Node::Create("Bare");
    int done = 0;
    // The numbers are the fade time and the start time: no fade, from 0.1 s.
    A::OncePlayClip(bare, "attack", kAttackPath, 0.0f, 0.1f, [&](const A::ComPtr&) { ++done; });
    ASSERT_TRUE(StepUntil([&] { return done == 1; }));
    auto c = A::GetAnimation(bare);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(bare->GetComponent<engine::Animator>(), nullptr);
    EXPECT_TRUE(A::IsPlaying(c, "attack"));
    // At least and not equal, because engine steps may have advanced the clip after it started.
    EXPECT_GE(A::GetTime(c, "attack"), 0.1f);
    EXPECT_FLOAT_EQ(A::GetClipLength(c, "attack"), 0.5f);
}

TEST_F(TavroAnimationLuaTest, SingleClipsCheckTheirArgumentsAndAFailedLoadIsReported) {
    A::AddClip(com, "idle", "");
    EXPECT_EQ(console.size(), 0u) << "an empty path returns silently";
    // Unlike the synchronous call, this one reports an empty path.
    A::AddClipAsync(com, "idle", "", 0, nullptr);
    EXPECT_EQ(ErrorsWith("TavroAnimation.AddClip: Invalid parameters."), 1u);
    A::AddClip(com, "broken", kBrokenPath);
    EXPECT_EQ(ErrorsWith("TavroAnimation.AddClip: Failed to load AnimationClip at path: " + std::string(kBrokenPath)), 1u);
}

TEST_F(TavroAnimationLuaTest, AnyLayerOfZeroOrMorePlaysAndANegativeOneIsRefused) {
    // Every layer of zero or more plays; the root takes one input per layer in use, so a layer of
    // any height costs one input.
    struct Case {
        int layer;
        int rootInputs;  // after idle on layer 0 and run on this layer have played
    };
    // Up to 31 the root needs every input as far as the layer itself: layer 2 gives 3, layer 31
    // gives 32. From 32 on, a single input follows those 32, so 32, 1000000 and the largest int
    // all give 33. For the last one, layer + 1 would overflow, so the count cannot be worked out
    // that way.
    for (const Case c : {Case{0, 1}, Case{2, 3}, Case{31, 32}, Case{32, 33}, Case{1000000, 33},
                         Case{std::numeric_limits<int>::max(), 33}}) {
        hero = engine::Node::Create("Hero");
        com = A::GetTavroAnimationCom(hero, true);
        A::AddClip(com, "idle", kIdlePath);
        A::AddClip(com, "run", kRunPath, c.layer);
        A::Play(com, "idle", 0.0f);
        A::Play(com, "run", 0.0f);
        // On layer 0 both clips share a mixer, and playing run without a fade pauses idle at once;
        // on any other layer idle goes on.
        EXPECT_EQ(A::IsPlaying(com, "idle"), c.layer != 0) << c.layer << ": a layer plays one clip";
        EXPECT_TRUE(A::IsPlaying(com, "run")) << c.layer;
        const TavroAnim::AnimPlayable* graph = com->animPlayable();
        EXPECT_EQ(graph->graph()->GetInputCount(graph->root()), c.rootInputs) << c.layer;
        ASSERT_NE(graph->GetAnimMixer(c.layer), nullptr) << c.layer;
        EXPECT_EQ(graph->GetAnimMixer(c.layer)->InputPort(), graph->RootPort(c.layer)) << c.layer;
        EXPECT_EQ(graph->graph()->IsLayerAdditive(graph->root(), graph->RootPort(c.layer)), c.layer > 0) << c.layer;
        engine::Object::DestroyImmediate(hero);
    }
    // Works only because the characters above are destroyed and their references returned. The -1
    // it leaves for run is what the check after the refused add relies on.
    Cache::ClearUnused();
    ASSERT_EQ(Cache::RefCount(kRunPath), -1);
    hero = engine::Node::Create("Hero");
    com = A::GetTavroAnimationCom(hero, true);

    // A negative layer is the graph's error, raised before anything is loaded or changed (the
    // asynchronous add logs it as the exception of its load and gives its reference back).
    A::AddClip(com, "idle", kIdlePath);
    try {
        A::AddClip(com, "run", kRunPath, -1);
        ADD_FAILURE() << "AddClip took layer -1";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Layer must be greater than zero.");
    }
    EXPECT_FALSE(A::IsContains(com, "run"));
    EXPECT_EQ(Cache::RefCount(kRunPath), -1) << "refused before anything was loaded";
    // Changing the layer of an existing entry is refused in the same way, and the entry must not
    // have taken the new value before the throw.
    EXPECT_THROW(A::SetLayer(com, "idle", -1), std::out_of_range);
    EXPECT_EQ(com->GetWrapper("idle")->Layer, 0) << "the entry keeps its layer";
    A::AddClipAsync(com, "run", kRunPath, -1, [](const A::ComPtr&) { ADD_FAILURE() << "no callback"; });
    ASSERT_TRUE(StepUntil([&] { return ErrorsWith("TavroAnimation.AddClip: Exception Layer must be greater than zero.") == 1; }));
    EXPECT_FALSE(A::IsContains(com, "run"));
    // Either 0 or -1 will do, whether or not the clip stays cached; a count of 1 would mean that
    // the failed add kept its reference.
    EXPECT_LE(Cache::RefCount(kRunPath), 0) << "the load's reference went back";
}

TEST_F(TavroAnimationLuaTest, PlaySampleAndTheQueriesByLogicalName) {
    A::AddClip(com, "idle", kIdlePath);
    A::AddClip(com, "run", kRunPath);
    A::Play(com, "idle");
    A::Play(com, "run");  // the default fade of 0.15 s
    // While the fade runs both clips play; idle is paused only when its weight reaches 0.
    EXPECT_TRUE(A::IsPlaying(com, "idle"));
    A::UpdateAnimation(com, 0.15f);
    A::UpdateAnimation(com, 0.0f);
    EXPECT_FALSE(A::IsPlaying(com, "idle"));
    // Shows idle at 0.5 s and takes over from run, which stops playing without a fade.
    A::Sample(com, "idle", 0.5f);
    EXPECT_FLOAT_EQ(A::GetTime(com, "idle"), 0.5f);
    EXPECT_FALSE(A::IsPlaying(com, "run"));
    A::SetNormalizedTime(com, "idle", 0.5f);
    EXPECT_FLOAT_EQ(A::GetNormalizedTime(com, "idle"), 0.5f);
    A::SetSpeed(com, 2.0f);
    EXPECT_EQ(A::GetSpeed(com), 2.0f);
    A::SetRootMotion(com, true);
    EXPECT_TRUE(com->applyRootMotion());
    EXPECT_EQ(A::GetName(com, "idle"), "idle");
    EXPECT_EQ(A::GetClipName(com, "idle"), "idle");

    A::ComPtr none;
    // Without a component the queries answer with neutral values, 1 for the speed and false for
    // playing, while Play logs an error.
    EXPECT_EQ(A::GetSpeed(none), 1.0f);
    EXPECT_EQ(A::GetTime(com, "nothing"), 0.0f);
    EXPECT_EQ(A::GetName(com, "nothing"), "");
    EXPECT_FALSE(A::IsPlaying(none, "idle"));
    A::Play(none, "idle");
    EXPECT_EQ(ErrorsWith("TavroAnimation.Play: TavroAnimation is null."), 1u);
    // A null node and a node without the component both give null, but each has its own message,
    // and only the second can name the node.
    EXPECT_EQ(A::GetAnimation(nullptr), nullptr);
    EXPECT_EQ(ErrorsWith("TavroAnimation.Get: Cannot get TavroAnimation component. "), 1u);
    EXPECT_EQ(A::GetAnimation(engine::Node::Create("Plain")), nullptr);
    EXPECT_EQ(ErrorsWith("TavroAnimation.Get: TavroAnimation component not found on Plain."), 1u);

    // Gives back one reference by path, taking idle from 1 to 0; the entry in the cache remains.
    A::UnloadAnimationClipsFromPool({{"idle", kIdlePath}});
    EXPECT_EQ(Cache::RefCount(kIdlePath), 0);
}

}  // namespace
}  // namespace stalwyn::test
