// The clip cache: shared asynchronous loads, references by path that balance, zero-count entries
// that stay until cleared, failures with joined requests, a synchronous request joining a running
// load, and a random sequence of takes and gives that ends where it started.
#include <gtest/gtest.h>

#include <random>

#include "character/animation/AnimFixture.h"
#include "character/animation/TavroAnimation.h"
#include "character/animation/TavroAnimationLua.h"

namespace stalwyn::test {
namespace {

using namespace TavroAnim;
using Cache = TavroAnimationClipCache;
using ClipPtr = Cache::ClipPtr;

// Exercises the shared clip cache, first with single requests and then through whole components.
// Each request that yields a clip takes one reference for its path, and each release gives one
// back; a load in progress is shared by all who ask for it. RefCount tells three states apart:
// above 0 in use, 0 cached but unused, -1 no entry. Since the cache is static, tests compare
// counts by path and wait for running loads before they do.
class ClipCacheTest : public AnimPackageTest {};

TEST_F(ClipCacheTest, TwoAsyncRequestsShareOneLoadAndTakeAReferenceEach) {
    ClipPtr first, second;
    int calls = 0;
    Cache::GetClipAsync(kRunPath, [&](const ClipPtr& c) { first = c, ++calls; });
    Cache::GetClipAsync(kRunPath, [&](const ClipPtr& c) { second = c, ++calls; });
    EXPECT_TRUE(Cache::IsLoading(kRunPath));
    // Neither callback has run yet; the load needs engine steps, and both requests complete from
    // the same one.
    ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->name(), "run");
    EXPECT_FLOAT_EQ(first->length, 0.8f);
    EXPECT_EQ(Cache::RefCount(kRunPath), 2);
    EXPECT_FALSE(Cache::IsLoading(kRunPath));
}

TEST_F(ClipCacheTest, ZeroCountEntriesStayCachedUntilClearedThenLoadAgain) {
    // Synchronous requests count as well: three calls for one path take three references, so three
    // releases are needed.
    for (int i = 0; i < 3; ++i) ASSERT_NE(Cache::GetClip(kIdlePath), nullptr);
    EXPECT_EQ(Cache::RefCount(kIdlePath), 3);
    for (int i = 0; i < 3; ++i) Cache::ReleaseClipRefByPath(kIdlePath);
    EXPECT_EQ(Cache::RefCount(kIdlePath), 0);
    ClipPtr hit;
    Cache::GetClipAsync(kIdlePath, [&](const ClipPtr& c) { hit = c; });
    EXPECT_NE(hit, nullptr) << "a hit completes at once";
    EXPECT_EQ(Cache::RefCount(kIdlePath), 1);
    Cache::ReleaseClipRefByPath(kIdlePath);
    // Removes entries whose count is 0. Without this call idle would stay cached, and RefCount
    // would answer 0 and not -1.
    Cache::ClearUnused();
    EXPECT_EQ(Cache::RefCount(kIdlePath), -1);
    EXPECT_NE(Cache::GetClip(kIdlePath), nullptr);
    EXPECT_EQ(Cache::RefCount(kIdlePath), 1);
}

TEST_F(ClipCacheTest, OverReleaseStaysAtZeroAndIsReportedOncePerPath) {
    Cache::GetClip(kIdlePath);
    // One reference was taken, so the second and third release are one too many. The count stops
    // at 0, and the two produce a single message.
    for (int i = 0; i < 3; ++i) Cache::ReleaseClipRefByPath(kIdlePath);
    EXPECT_EQ(Cache::RefCount(kIdlePath), 0);
    EXPECT_EQ(ErrorsWith("released more often than taken: " + std::string(kIdlePath)), 1u);
    // A path without an entry and an empty path are both accepted without an exception.
    Cache::ReleaseClipRefByPath("assets/never/cached");
    Cache::ReleaseClipRefByPath("");
}

TEST_F(ClipCacheTest, FailuresGiveNullToEveryRequestAndLeaveNoEntry) {
    int nulls = 0;
    // Adds 1 only when the clip is null, so reaching 2 proves that both requests were answered
    // with null.
    Cache::GetClipAsync(kBrokenPath, [&](const ClipPtr& c) { nulls += c == nullptr; });
    Cache::GetClipAsync(kBrokenPath, [&](const ClipPtr& c) { nulls += c == nullptr; });
    ASSERT_TRUE(StepUntil([&] { return nulls == 2; }));
    EXPECT_EQ(ErrorsWith("[ClipCache] Failed to load AnimationClip: " + std::string(kBrokenPath)), 1u);
    EXPECT_EQ(Cache::RefCount(kBrokenPath), -1);

    EXPECT_EQ(Cache::GetClip(""), nullptr);
    EXPECT_EQ(ErrorsWith("[ClipCache] AnimationClip path is null or empty."), 1u);
    EXPECT_EQ(Cache::GetClip(kMissingPath), nullptr);
    EXPECT_EQ(ErrorsWith(kMissingPath), 0u) << "an unknown location is no error";
}

TEST_F(ClipCacheTest, ASyncRequestDuringAnAsyncLoadJoinsIt) {
    ClipPtr async;
    Cache::GetClipAsync(kAttackPath, [&](const ClipPtr& c) { async = c; });
    // Finishes the running load inside this call, which also completes the earlier request, so
    // each of the two holds a reference.
    ClipPtr sync = Cache::GetClip(kAttackPath);
    ASSERT_NE(sync, nullptr);
    EXPECT_EQ(async, sync) << "the waiting request completes with the same clip";
    EXPECT_EQ(Cache::RefCount(kAttackPath), 2);
    EXPECT_FALSE(Cache::IsLoading(kAttackPath));
    // Gives a late completion of the first load the chance to arrive; it must not take a third
    // reference.
    Step(3);
    EXPECT_EQ(Cache::RefCount(kAttackPath), 2);
    EXPECT_EQ(Cache::CachedCount(), 1u);
}

// Random adds, removes, clears, destroys and plays on a few characters: once every character is
// gone, every path's count is back where it started.
TEST_F(ClipCacheTest, RandomUseOfComponentsReturnsEveryReference) {
    using A = TavroAnimationLua;
    // Names and paths are drawn separately, so a name already in use often meets a different path,
    // and its old reference has to go back.
    const char* paths[] = {kIdlePath, kRunPath, kAttackPath};
    const char* names[] = {"idle", "run", "attack", "extra"};
    // The pool holds one reference for each path, so the entries stay in the cache and every round
    // has a fixed count to return to.
    A::LoadAnimationClipsToPoolSync({{"idle", kIdlePath}, {"run", kRunPath}, {"attack", kAttackPath}}, nullptr);
    int start[3];
    for (int i = 0; i < 3; ++i) start[i] = Cache::RefCount(paths[i]);
    // The fixed seed repeats the same sequence of operations on every run, so a failing round can
    // be reproduced.
    std::mt19937 rng(1234);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::shared_ptr<engine::Node>> nodes;
        std::vector<A::ComPtr> coms;
        for (int i = 0; i < 3; ++i) {
            nodes.push_back(engine::Node::Create("C" + std::to_string(i)));
            coms.push_back(A::GetTavroAnimationCom(nodes.back(), true));
        }
        for (int op = 0; op < 40; ++op) {
            auto& com = coms[rng() % coms.size()];
            const char* name = names[rng() % 4];
            const char* path = paths[rng() % 3];
            switch (rng() % 7) {
                case 0: A::AddClip(com, name, path, static_cast<int>(rng() % 3)); break;
                case 1: A::AddClipAsync(com, name, path, 0, nullptr); break;
                case 2: com->RemoveWrapper(name); break;
                case 3: com->ClearWrappers(); break;
                case 4: A::Play(com, name, 0.1f); break;
                // The second pair can name idle again, and the tag is 0 or 1, so sets replace each
                // other while earlier loads may still be running.
                case 5: A::LoadAnimationClipsAsync(com, {{"idle", kIdlePath}, {name, path}}, static_cast<int>(rng() % 2)); break;
                case 6: Step(1); break;
            }
        }
        // Some loads are still running while their components go.
        if (round % 2) Step(2);
        for (auto& n : nodes) engine::Object::DestroyImmediate(n);
        // A load can outlast its component and still holds its reference until it completes, so
        // counts are compared only when nothing is loading.
        ASSERT_TRUE(StepUntil([&] {
            for (const char* p : paths)
                if (Cache::IsLoading(p)) return false;
            return true;
        }));
        for (int i = 0; i < 3; ++i) ASSERT_EQ(Cache::RefCount(paths[i]), start[i]) << "round " << round << " " << paths[i];
    }
    // Counts stop at 0 and could hide a release too many, so the log is checked as well.
    EXPECT_EQ(ErrorsWith("released more often than taken"), 0u);
}

}  // namespace
}  // namespace stalwyn::test
