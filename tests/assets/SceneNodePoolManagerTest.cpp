// The pool owner: roots, pool creation by key kind and type, take and give back, limits, clears,
// preloads and the ownership of every instance's load.
#include <gtest/gtest.h>

#include "SceneNodePoolFixture.h"
#include "assets/pools/AsyncBuffEffectPool.h"
#include "assets/pools/AsyncEffectPool.h"
#include "assets/pools/AsyncHeroPool.h"
#include "assets/pools/AsyncSoundPool.h"
#include "assets/pools/ObjectPoolViewer.h"

namespace stalwyn::test {
namespace {

using Manager = SceneNodePoolManager;

class SceneNodePoolManagerTest : public SceneNodePoolTest {};

TEST_F(SceneNodePoolManagerTest, RootsAreMadeOnceAndNamedAfterTheirType) {
    auto root = Manager::GetRoot();
    ASSERT_TRUE(engine::IsAlive(root));
    EXPECT_EQ(root->name(), "ObjectPool");
    EXPECT_EQ(root->position(), Vector3(0.0f));
    EXPECT_NE(root->GetComponent<ObjectPoolViewer>(), nullptr);
    EXPECT_EQ(Manager::GetRoot(), root);

    const std::vector<std::pair<SceneNodeType, std::string>> cases = {
        {SceneNodeType::Generic, "Generic"},  {SceneNodeType::Effect, "Effect"},
        {SceneNodeType::Hero, "Hero"},        {SceneNodeType::Timeline, "Timeline"},
        {SceneNodeType::Sound, "Sound"},      {SceneNodeType::BuffEffect, "BuffEffect"},
        {static_cast<SceneNodeType>(7), "7"},
    };
    // The value 7 has no name among the types, and its root is named by the number. The second
    // GetRoot call must return the same node, not a new one with an equal name.
    for (const auto& [type, name] : cases) {
        auto typeRoot = Manager::GetRoot(type);
        ASSERT_TRUE(engine::IsAlive(typeRoot)) << name;
        EXPECT_EQ(typeRoot->name(), name);
        EXPECT_EQ(typeRoot->parent(), root.get()) << name;
        EXPECT_EQ(Manager::GetRoot(type), typeRoot) << name;
    }
}

TEST_F(SceneNodePoolManagerTest, ARootDestroyedByOthersIsMadeAgain) {
    auto root = Manager::GetRoot();
    auto effects = Manager::GetRoot(SceneNodeType::Effect);
    // Destroying the pool root takes the type root below it along. The manager's stored pointers
    // then refer to dead nodes, so it has to check that they are alive and build both levels
    // again.
    engine::Object::DestroyImmediate(root);
    auto again = Manager::GetRoot(SceneNodeType::Effect);
    ASSERT_TRUE(engine::IsAlive(again));
    EXPECT_NE(again, effects);
    EXPECT_EQ(again->parent(), Manager::GetRoot().get());
}

TEST_F(SceneNodePoolManagerTest, PoolsGetTheirKindAndLimitFromTypeAndKeyKind) {
    struct Case {
        SceneNodeType type;
        int byPath, byName;
        SceneNodeType poolType;
    };
    // Limits can depend on how the pool is keyed: a Timeline pool holds 20 by path but 10 by name,
    // and a Sound pool 20 and 5. The unnamed type 7 gets 10 either way.
    const std::vector<Case> cases = {
        {SceneNodeType::Generic, 10, 10, SceneNodeType::Generic},
        {SceneNodeType::Effect, 200, 200, SceneNodeType::Effect},
        {SceneNodeType::Hero, 100, 100, SceneNodeType::Hero},
        {SceneNodeType::Timeline, 20, 10, SceneNodeType::Timeline},
        {SceneNodeType::Sound, 20, 5, SceneNodeType::Sound},
        // Idle buff effects hang under the "Generic" root.
        {SceneNodeType::BuffEffect, 200, 200, SceneNodeType::Generic},
        {static_cast<SceneNodeType>(7), 10, 10, static_cast<SceneNodeType>(7)},
    };
    for (const auto& c : cases) {
        // The type number is part of the key, as in "k7", because lookups go by key without a type
        // and a shared key would find the pool of an earlier case.
        const std::string key = "assets/res/ui/k" + std::to_string(static_cast<int>(c.type));
        auto byPath = Manager::GetPoolAndCreate(key, c.type);
        auto byName = Manager::GetPoolAndCreate(key + ".assetpack", "K", c.type);
        EXPECT_EQ(byPath->maxSize(), c.byPath) << key;
        EXPECT_EQ(byName->maxSize(), c.byName) << key;
        EXPECT_EQ(byPath->sceneNodeType(), c.poolType) << key;
        EXPECT_EQ(byPath->poolType(), PoolType::Stack);
        EXPECT_EQ(Manager::GetPool(key), byPath);
        EXPECT_EQ(Manager::GetPool(key + ".assetpack", "K"), byName);
    }
    // Every call uses the key "x", so the pools are cleared between calls; otherwise the next type
    // would get the pool already there. The raw pointer is good until that clear, as the manager
    // holds the pool.
    auto kind = [](SceneNodeType type) { return Manager::GetPoolAndCreate("x", type).get(); };
    EXPECT_NE(dynamic_cast<AsyncEffectPool*>(kind(SceneNodeType::Effect)), nullptr);
    Manager::ClearAll();
    EXPECT_NE(dynamic_cast<AsyncHeroPool*>(kind(SceneNodeType::Hero)), nullptr);
    Manager::ClearAll();
    // The sequence layer makes the sequence pools; without its maker they are plain pools.
    Manager::SetPoolMaker(SceneNodeType::Timeline, {});
    const auto& timelinePool = *kind(SceneNodeType::Timeline);
    // typeid asks for the exact class, which a dynamic_cast would not: a derived sequence pool
    // would pass the cast but fail here.
    EXPECT_EQ(typeid(timelinePool), typeid(AsyncSceneNodePool));
    Manager::ClearAll();
    EXPECT_NE(dynamic_cast<AsyncSoundPool*>(kind(SceneNodeType::Sound)), nullptr);
    Manager::ClearAll();
    EXPECT_NE(dynamic_cast<AsyncBuffEffectPool*>(kind(SceneNodeType::BuffEffect)), nullptr);
}

TEST_F(SceneNodePoolManagerTest, AnInstalledMakerServesItsTypeUntilTakenOut) {
    struct Made {
        std::string key;
        int limit;
    };
    std::vector<Made> made;
    // Both makers capture the local list by reference, so they must be taken out again before this
    // test returns.
    Manager::SetPoolMaker(
        SceneNodeType::Timeline,
        {.byName = [&](const std::string& bundle, const std::string& name, int limit) {
             made.push_back({bundle + "/" + name, limit});
             return std::make_shared<AsyncSceneNodePool>(bundle, name, PoolType::Stack, true,
                                                         limit, SceneNodeType::Timeline);
         },
         .byPath = [&](const std::string& path, int limit) {
             made.push_back({path, limit});
             return std::make_shared<AsyncSceneNodePool>(path, PoolType::Stack, true, limit,
                                                         SceneNodeType::Timeline);
         }});
    Manager::GetPoolAndCreate("p", SceneNodeType::Timeline);
    Manager::GetPoolAndCreate("b", "n", SceneNodeType::Timeline);
    // An Effect pool does not go through the Timeline maker, so the list stays at two entries.
    Manager::GetPoolAndCreate("e", SceneNodeType::Effect);
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[0].key, "p");
    // The manager works out the limit and passes it in: 20 for the path form, 10 for the name
    // form.
    EXPECT_EQ(made[0].limit, 20);
    EXPECT_EQ(made[1].key, "b/n");
    EXPECT_EQ(made[1].limit, 10);
    Manager::SetPoolMaker(SceneNodeType::Timeline, {});
    // With the maker removed, a new Timeline pool is still created, but the list no longer grows.
    Manager::GetPoolAndCreate("q", SceneNodeType::Timeline);
    EXPECT_EQ(made.size(), 2u);
}

TEST_F(SceneNodePoolManagerTest, OnlyATakeByNameFromAPoolNobodyPreloadedWarns) {
    const std::string warning = std::string(kFxBundle) + "/" + kFxName +
                                " 对象池未预加载, 请使用 AddToPoolAsync 进行预加载， "
                                "或者改成异步加载方式。";
    // The first take by name creates the pool and warns. The second finds the pool already there,
    // and the take by path does not warn even though it creates one, so the total stays at one.
    auto first = Manager::Get(kFxBundle, kFxName, SceneNodeType::Generic);
    auto second = Manager::Get(kFxBundle, kFxName, SceneNodeType::Generic);
    auto byPath = Manager::Get(kFxPath, SceneNodeType::Generic);
    ASSERT_TRUE(engine::IsAlive(first));
    ASSERT_TRUE(engine::IsAlive(second));
    ASSERT_TRUE(engine::IsAlive(byPath));
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(Warnings(warning), 1u);
    EXPECT_EQ(warnings.size(), 1u);
    // Preloading never warns either.
    Manager::AddToPoolSync("assets/res/ui/main.assetpack", "Main", 1, SceneNodeType::Generic, {});
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(SceneNodePoolManagerTest, TheInstanceGivenBackLastIsTakenFirstAndComesBackActive) {
    auto a = Manager::Get(kFxPath, SceneNodeType::Generic);
    auto b = Manager::Get(kFxPath, SceneNodeType::Generic);
    // The pool is a stack: a goes in first and b second, so the next take returns b and leaves a
    // as the one idle entry.
    Manager::Release(a);
    Manager::Release(b);
    EXPECT_TRUE(Idle(a));
    EXPECT_TRUE(Idle(b));
    EXPECT_EQ(TypeRootOf(a), Manager::GetRoot(SceneNodeType::Generic));
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 2);

    auto taken = Manager::Get(kFxPath, SceneNodeType::Generic);
    EXPECT_EQ(taken, b);
    EXPECT_TRUE(taken->activeSelf());
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 1);
}

TEST_F(SceneNodePoolManagerTest, GivingBackTwiceKeepsOneIdleEntry) {
    auto a = Manager::Get(kFxPath, SceneNodeType::Generic);
    Manager::Release(a);
    // A second entry for the same node would hand it to two takers at once. The next two takes
    // prove there is one entry: the first returns a, the second makes a new node.
    Manager::Release(a);
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 1);
    EXPECT_EQ(Manager::Get(kFxPath, SceneNodeType::Generic), a);
    auto other = Manager::Get(kFxPath, SceneNodeType::Generic);
    EXPECT_NE(other, a);
}

TEST_F(SceneNodePoolManagerTest, PreloadsBeyondTheLimitKeepTheLimitAndDestroyTheRest) {
    struct Case {
        bool byPath;
        int expected;
    };
    // Of 25 copies the named pool keeps 10 and destroys 15, while the path pool keeps 20 and
    // destroys 5.
    for (const Case c : {Case{false, 10}, Case{true, 20}}) {
        std::vector<NodePtr> copies;
        // The list is copied so that the nodes can still be inspected after the callback has
        // returned. It contains all 25 copies, including those the pool destroys for lack of room.
        auto keep = [&](const AsyncSceneNodePool::Instances* instances) { copies = *instances; };
        if (c.byPath)
            Manager::AddToPoolSync(kSeqPath, 25, SceneNodeType::Timeline, keep);
        else
            Manager::AddToPoolSync(kSeqBundle, kSeqName, 25, SceneNodeType::Timeline, keep);
        ASSERT_EQ(copies.size(), 25u);
        auto pool = c.byPath ? Manager::GetPool(kSeqPath) : Manager::GetPool(kSeqBundle, kSeqName);
        EXPECT_EQ(pool->CountInactive(), c.expected);
        EXPECT_EQ(std::count_if(copies.begin(), copies.end(), Gone), 25 - c.expected);
        // The first copies are the ones kept.
        EXPECT_FALSE(Gone(copies.front()));
        EXPECT_TRUE(Gone(copies.back()));
    }
}

TEST_F(SceneNodePoolManagerTest, GivingBackWithoutALoaderOrAPoolDestroysTheNode) {
    // Giving back null is accepted and does nothing.
    Manager::Release(nullptr);

    // A node made by hand has no loader to tell which pool it belongs to, so it is destroyed
    // instead of kept.
    auto stray = engine::Node::Create("Stray");
    Manager::Release(stray);
    EXPECT_TRUE(Gone(stray));

    auto orphan = Manager::Get(kFxBundle, kFxName, SceneNodeType::Generic);
    Manager::ClearOne(kFxBundle, kFxName);
    // Drops the warning that the take by name raised, leaving the list for what Release reports.
    warnings.clear();
    Manager::Release(orphan);
    EXPECT_TRUE(Gone(orphan));
    EXPECT_EQ(Warnings(std::string("Can Not Get Pool: ") + kFxBundle + "/" + kFxName), 1u);
    // Release looks the pool up without creating it, so a late give-back does not bring a cleared
    // pool back.
    EXPECT_EQ(Manager::GetPool(kFxBundle, kFxName), nullptr);
}

TEST_F(SceneNodePoolManagerTest, ClearingGivesEveryIdleLoadBackOnceAndSparesInstancesInUse) {
    Manager::AddToPoolSync(kFxBundle, kFxName, 3, SceneNodeType::Generic, {});
    Manager::AddToPoolSync(kFxPath, 2, SceneNodeType::Generic, {});
    auto inUse = Manager::Get(kFxBundle, kFxName, SceneNodeType::Generic);
    auto pathInUse = Manager::Get(kFxPath, SceneNodeType::Generic);
    auto idleByPath = Manager::Get(kFxPath, SceneNodeType::Generic);
    auto idleHandle = HandleOf(idleByPath);
    Manager::Release(idleByPath);
    // The three named copies count as one load, while the two path instances hold one each: 1 + 2
    // = 3.
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 3u);

    Manager::ClearAll();
    Step();
    // The named load and the idle path instance's load are gone. The one left belongs to
    // pathInUse, whose handle is still valid.
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 1u);
    EXPECT_FALSE(idleHandle->IsValid());
    EXPECT_TRUE(engine::IsAlive(inUse));
    EXPECT_TRUE(HandleOf(pathInUse)->IsValid());
    // The stale entry shows that the snapshot call empties the list it is given before filling it.
    std::vector<Manager::PoolDebugSnapshot> snapshots{{"stale", 1}};
    Manager::GetPoolDebugSnapshots(snapshots);
    EXPECT_TRUE(snapshots.empty());

    // Instances in use outlive their pools and go when given back.
    Manager::Release(inUse);
    Manager::Release(pathInUse);
    // The frame lets the pending destructions run, and with them the release of the last load.
    Step();
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
    // After the destruction the loader may be gone or hold a released handle; either is accepted,
    // a valid handle is not.
    EXPECT_FALSE(HandleOf(pathInUse) && HandleOf(pathInUse)->IsValid());
    EXPECT_TRUE(engine::IsAlive(Manager::GetRoot(SceneNodeType::Generic)));
    EXPECT_EQ(LogLines("Erro"), 0u);
}

TEST_F(SceneNodePoolManagerTest, IdleInstancesDestroyedByOthersAreNeverHandedOut) {
    std::vector<NodePtr> copies;
    Manager::AddToPoolSync(kFxBundle, kFxName, 2, SceneNodeType::Generic,
                           [&](const AsyncSceneNodePool::Instances* list) { copies = *list; });
    // The destruction is still pending when the counts are read, so the pool must skip nodes
    // marked for it and not just those already dead.
    engine::Object::Destroy(copies[1]);
    // The path pool was not created; the copies sit in the named pool, which counts separately.
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 0);
    EXPECT_EQ(Manager::GetPool(kFxBundle, kFxName)->CountInactive(), 1);

    auto taken = Manager::Get(kFxBundle, kFxName, SceneNodeType::Generic);
    EXPECT_EQ(taken, copies[0]);
    // The one usable entry has been taken, so this take has to build a new instance and not return
    // the doomed one.
    auto made = Manager::Get(kFxBundle, kFxName, SceneNodeType::Generic);
    EXPECT_TRUE(engine::IsAlive(made));
    EXPECT_NE(made, copies[1]);
    Step();
    Manager::ClearAll();
    Manager::Release(taken);
    Manager::Release(made);
    Step();
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

TEST_F(SceneNodePoolManagerTest, RemovingMoreThanIsIdleRemovesThePool) {
    // Removing from a pool that does not exist is harmless and creates none.
    Manager::RemoveToPoolAsync(kNoPath, 3);
    EXPECT_EQ(Manager::GetPool(kNoPath), nullptr);

    Manager::AddToPoolSync(kFxPath, 3, SceneNodeType::Generic, {});
    // Three preloaded less one taken leaves two idle. Removing one leaves one, and asking for five
    // then exceeds what is idle, so the pool itself goes.
    auto inUse = Manager::Get(kFxPath, SceneNodeType::Generic);
    Manager::RemoveToPoolAsync(kFxPath, 1);
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 1);
    ASSERT_NE(Manager::GetPool(kFxPath), nullptr);
    Manager::RemoveToPoolAsync(kFxPath, 5);
    EXPECT_EQ(Manager::GetPool(kFxPath), nullptr);
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 0);
    // Removal concerns idle entries; the instance in use is neither destroyed nor marked for it.
    EXPECT_TRUE(engine::IsAlive(inUse));
    EXPECT_FALSE(inUse->IsDestroyPending());
}

TEST_F(SceneNodePoolManagerTest, TopUpPreloadsOnlyWhatIsMissing) {
    int calls = 0;
    const AsyncSceneNodePool::Instances* last = nullptr;
    size_t lastSize = 0;
    auto record = [&](const AsyncSceneNodePool::Instances* list) {
        ++calls;
        last = list;
        // The size is read inside the callback, and afterwards the pointer is compared with null
        // but not followed, so the list need not outlive the call.
        lastSize = list ? list->size() : 0;
    };
    Manager::AddAndCreateToPoolCountAsync(kFxPath, 2, SceneNodeType::Generic, record);
    ASSERT_TRUE(StepUntil([&] { return calls == 1; }));
    EXPECT_EQ(lastSize, 2u);
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 2);

    // The count is a target, not an amount to add: with two idle and a target of 3, one copy is
    // made.
    Manager::AddAndCreateToPoolCountAsync(kFxPath, 3, SceneNodeType::Generic, record);
    ASSERT_TRUE(StepUntil([&] { return calls == 2; }));
    EXPECT_EQ(lastSize, 1u);
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 3);

    Manager::AddAndCreateToPoolCountAsync(kFxPath, 3, SceneNodeType::Generic, record);
    // No frame is stepped here. With the target already met the callback runs before the call
    // returns, and gets null instead of an empty list.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(last, nullptr);
}

TEST_F(SceneNodePoolManagerTest, AsyncPreloadsHandTheCopiesOverThenKeepThem) {
    for (const bool byPath : {true, false}) {
        std::vector<NodePtr> copies;
        auto keep = [&](const AsyncSceneNodePool::Instances* list) {
            copies = *list;
            // During the callback the copies are still active and free to be prepared; they are
            // switched off and hung under the type root after it returns.
            for (const auto& copy : copies) EXPECT_TRUE(copy->activeSelf());
        };
        if (byPath)
            Manager::AddToPoolAsync(kFxPath, 2, SceneNodeType::Generic, keep);
        else
            Manager::AddToPoolAsync(kFxBundle, kFxName, 2, SceneNodeType::Generic, keep);
        ASSERT_TRUE(StepUntil([&] { return copies.size() == 2; })) << byPath;
        for (const auto& copy : copies) {
            EXPECT_TRUE(Idle(copy));
            EXPECT_EQ(TypeRootOf(copy), Manager::GetRoot(SceneNodeType::Generic));
        }
    }
    // The named form is covered too: an asynchronous preload does not raise the warning that an
    // unprepared take by name does.
    EXPECT_EQ(warnings.size(), 0u);
}

TEST_F(SceneNodePoolManagerTest, CopiesArrivingAfterTheirPoolWasClearedAreDestroyed) {
    bool called = false;
    Manager::AddToPoolAsync(kFxBundle, kFxName, 2, SceneNodeType::Generic,
                            [&](const AsyncSceneNodePool::Instances*) { called = true; });
    // The clear comes before a frame is stepped, so the load is still under way and its pool is
    // gone when the copies arrive.
    Manager::ClearAll();
    // The arriving copies own the load: destroying them is what gives it back.
    EXPECT_TRUE(StepUntil([] { return ResourceLoader::heldAssetCount() == 0; }));
    EXPECT_FALSE(called);
    // An empty type root shows that the late copies were not parked there without a pool to own
    // them.
    EXPECT_EQ(Manager::GetRoot(SceneNodeType::Generic)->childCount(), 0);
}

TEST_F(SceneNodePoolManagerTest, PreloadsWarnWhenThePoolHoldsTooMany) {
    // The warning threshold is separate from the limit. Twenty idle copies are still quiet and the
    // twenty-first warns, though an Effect pool may hold 200.
    Manager::AddToPoolSync(kFxPath, 20, SceneNodeType::Effect, {});
    EXPECT_EQ(LogLines("Warn AsyncSceneNodePool"), 0u);
    Manager::AddToPoolSync(kFxPath, 1, SceneNodeType::Effect, {});
    EXPECT_EQ(LogLines(std::string("Warn AsyncSceneNodePool: 对象池中的对象数量过多: ") + kFxPath +
                       " 当前数量: 21, 阈值: 20"),
              1u);
}

TEST_F(SceneNodePoolManagerTest, SnapshotsListPathPoolsThenNamedPools) {
    // The named pool is filled first but listed second, so the order comes from the kind of key
    // and not from the time of creation.
    Manager::AddToPoolSync(kFxBundle, kFxName, 2, SceneNodeType::Generic, {});
    Manager::AddToPoolSync(kSeqPath, 1, SceneNodeType::Generic, {});
    std::vector<Manager::PoolDebugSnapshot> snapshots;
    Manager::GetPoolDebugSnapshots(snapshots);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[0].displayName, kSeqPath);
    EXPECT_EQ(snapshots[0].countInactive, 1);
    EXPECT_EQ(snapshots[1].displayName, std::string(kFxBundle) + "/" + kFxName);
    EXPECT_EQ(snapshots[1].countInactive, 2);
}

TEST_F(SceneNodePoolManagerTest, AMissingTemplateYieldsNoInstance) {
    EXPECT_EQ(Manager::Get(kNoPath, SceneNodeType::Generic), nullptr);
    std::vector<NodePtr> copies;
    Manager::AddToPoolSync(kNoPath, 2, SceneNodeType::Generic,
                           [&](const AsyncSceneNodePool::Instances* list) { copies = *list; });
    // The callback still gets one entry per requested copy, and a failed one is null, so callers
    // must check entries before use. Nulls are not stored, which keeps the idle count at 0.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0], nullptr);
    EXPECT_EQ(Manager::GetPoolCountInactive(kNoPath), 0);
}

}  // namespace
}  // namespace stalwyn::test
