// The facade: the obsolete AddToPool, the list clears, the shared collection and object pools,
// and the whole surface driven from real script chunks.
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneNodePoolFixture.h"
#include "assets/pools/ObjectPoolManager.h"
#include "assets/AssetsModule.h"
#include "core/LuaScript.h"

namespace stalwyn::test {
namespace {

using Manager = SceneNodePoolManager;

class ObjectPoolManagerTest : public SceneNodePoolTest {};

TEST_F(ObjectPoolManagerTest, AddToPoolOnlyWarnsWithTheStackOnTheNextLine) {
    ObjectPoolManager::AddToPool(kFxPath, SceneNodeType::Generic);
    ObjectPoolManager::AddToPool(kFxBundle, kFxName, SceneNodeType::Generic);
    // The path follows this text directly, and the newline in the searched text marks where it
    // ends and the stack begins. The bundle form joins bundle and name with a slash.
    const std::string head = "Warn ObjectPoolManager: AddToPool过时, 请使用AddToPoolAsync.";
    EXPECT_EQ(LogLines(head + kFxPath + "\n"), 1u);
    EXPECT_EQ(LogLines(head + kFxBundle + "/" + kFxName + "\n"), 1u);
    // The obsolete call must do nothing but warn, so neither key may have gained a pool.
    EXPECT_EQ(Manager::GetPool(kFxPath), nullptr);
    EXPECT_EQ(Manager::GetPool(kFxBundle, kFxName), nullptr);
}

TEST_F(ObjectPoolManagerTest, ListClearsSkipMissingEntriesAndRefuseShortLists) {
    const std::string seqBundle = kSeqBundle;
    // Pools keyed by bundle and name are separate from those keyed by path. Here each of the
    // former gets one node, and below each path pool gets two.
    for (const auto& [bundle, name] : {std::pair{std::string(kFxBundle), std::string(kFxName)},
                                       std::pair{seqBundle, std::string(kSeqName)}})
        ObjectPoolManager::AddToPoolSync(bundle, name, 1, SceneNodeType::Generic, {});
    ObjectPoolManager::AddToPoolSync(kFxPath, 2, SceneNodeType::Generic, {});
    ObjectPoolManager::AddToPoolSync(kSeqPath, 2, SceneNodeType::Generic, {});

    // One bundle against two names is refused as a whole. The first pair is complete, yet its pool
    // must survive, so the lengths are checked before anything is cleared.
    EXPECT_THROW(ObjectPoolManager::ClearListSceneNodePool({kFxBundle}, {kFxName, kSeqName}),
                 std::invalid_argument);
    EXPECT_NE(Manager::GetPool(kFxBundle, kFxName), nullptr);
    // The entry without a bundle is skipped but still holds its place, so the second bundle pairs
    // with the second name.
    ObjectPoolManager::ClearListSceneNodePool({std::nullopt, kSeqBundle}, {kFxName, kSeqName});
    EXPECT_NE(Manager::GetPool(kFxBundle, kFxName), nullptr);
    EXPECT_EQ(Manager::GetPool(kSeqBundle, kSeqName), nullptr);

    EXPECT_THROW(ObjectPoolManager::ClearSceneNodePoolsCount({kFxPath, kSeqPath}, {1}),
                 std::invalid_argument);
    // Still both nodes: the refused call took nothing from the first path, although that path had
    // a count.
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 2);
    // Counts say how many idle nodes to remove. The unknown path and the empty entry are skipped,
    // kFxPath goes from 2 to 1, and asking for 5 of the 2 at kSeqPath removes the pool itself.
    ObjectPoolManager::ClearSceneNodePoolsCount({kNoPath, std::nullopt, kFxPath, kSeqPath},
                                                {1, 1, 1, 5});
    EXPECT_EQ(Manager::GetPoolCountInactive(kFxPath), 1);
    EXPECT_EQ(Manager::GetPool(kSeqPath), nullptr);
    EXPECT_EQ(Manager::GetPool(kNoPath), nullptr);

    // The explicit vector type picks the form that takes only paths and clears whole pools,
    // whatever is left in them.
    ObjectPoolManager::ClearListSceneNodePool(std::vector<std::string>{kFxPath});
    EXPECT_EQ(Manager::GetPool(kFxPath), nullptr);
}

TEST_F(ObjectPoolManagerTest, SharedCollectionsComeBackEmptyAndObjectsUnchanged) {
    auto list = ObjectPoolManager::GetList<int>();
    ASSERT_NE(list, nullptr);
    list->assign({1, 2, 3});
    ObjectPoolManager::ReleaseList(list);
    auto again = ObjectPoolManager::GetList<int>();
    // Getting the same pointer back proves reuse, so the empty contents come from clearing and not
    // from a new list.
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());

    std::shared_ptr<std::unordered_map<std::string, int>> dictionary;
    {
        // The handle gives the dictionary back when the scope ends. The outer pointer stays, to be
        // compared with the next one taken.
        auto handle = ObjectPoolManager::GetDictionary<std::string, int>(dictionary);
        (*dictionary)["a"] = 1;
    }
    auto sameDictionary = ObjectPoolManager::GetDictionary<std::string, int>();
    EXPECT_EQ(sameDictionary, dictionary);
    EXPECT_TRUE(dictionary->empty());

    struct Block {
        int value = 0;
    };
    auto block = ObjectPoolManager::GetGeneric<Block>();
    block->value = 7;
    ObjectPoolManager::ReleaseGeneric(block);
    // Plain objects come back as they were left: the 7 is still there, so a user of this pool has
    // to reset the fields. The test still holds block, so the comparison below cannot be misled by
    // a reused address.
    EXPECT_EQ(ObjectPoolManager::GetGeneric<Block>()->value, 7);
    // The unchecked pool is a pool of its own.
    EXPECT_NE(ObjectPoolManager::GetUnsafeGeneric<Block>(), block);
}

class ObjectPoolManagerLuaTest : public SceneNodePoolTest {
protected:
    void SetUp() override {
        SceneNodePoolTest::SetUp();
        // Registers the assets bindings in a fresh script state for each test, after the base
        // fixture is ready.
        lua = std::make_unique<LuaScript>(&RegisterAssetsLua);
    }
    void TearDown() override {
        // The script's globals hold nodes, so the state is released before the base fixture is
        // torn down.
        lua.reset();
        SceneNodePoolTest::TearDown();
    }
    std::unique_ptr<LuaScript> lua;
};

TEST_F(ObjectPoolManagerLuaTest, TheScriptsTakePreloadAndClearThroughTheFacade) {
    // Keeps its results in globals, because locals end with the chunk. Putting a string in enough
    // first tells a callback that ran with nil from one that never ran.
    lua->Run(R"(
        local path, bundle = 'assets/res/ui/fx', 'assets/res/ui/fx.assetpack'
        synced = 0
        ObjectPoolManager.AddToPoolSync(path, 2, SceneNodeType.Effect,
            function(list) synced = #list end)
        byPath = ObjectPoolManager.GetSceneNode(path, SceneNodeType.Effect)
        byName = ObjectPoolManager.GetSceneNode(bundle, 'Fx', SceneNodeType.Generic)
        ObjectPoolManager.ReleaseSceneNode(byName)
        enough = 'not called'
        ObjectPoolManager.AddAndCreateToPoolCountAsync(path, 1, SceneNodeType.Effect,
            function(list) enough = list end)
        ObjectPoolManager.AddToPoolSync(bundle, 'Fx', 1, SceneNodeType.Generic, nil)
        arrived = false
        ObjectPoolManager.AddToPoolAsync(bundle, 'Fx', 1, SceneNodeType.Generic,
            function(list) arrived = #list == 1 end)
    )");
    // The last load must finish before the clears below, or they would run with it still under
    // way. The flag becomes true only for a list of exactly one node.
    ASSERT_TRUE(StepUntil([&] { return lua->Global<bool>("arrived"); }));
    lua->Run(R"(
        local path, bundle = 'assets/res/ui/fx', 'assets/res/ui/fx.assetpack'
        ObjectPoolManager.RemoveToPoolAsync(path, 1)
        ObjectPoolManager.ClearListSceneNodePool({bundle}, {'Fx'})
        ObjectPoolManager.ClearSceneNodePoolsCount({path}, {0})
        ObjectPoolManager.ClearOneSceneNodePool(path)
        ObjectPoolManager.ClearAllSceneNodePool()
        hero = SceneNodeType.Hero
    )");
    EXPECT_EQ(lua->Global<int>("synced"), 2);
    // This node was taken and never given back, so clearing all pools must leave it alone.
    auto byPath = lua->Global<std::shared_ptr<engine::Node>>("byPath");
    ASSERT_TRUE(engine::IsAlive(byPath));
    EXPECT_EQ(byPath->name(), "Fx[Load]");
    // Given back, so the clears at the end destroyed it with the idle ones.
    EXPECT_TRUE(Gone(lua->Global<std::shared_ptr<engine::Node>>("byName")));
    // A node already marked for destruction could still count as alive within this frame, so the
    // pending flag is checked too.
    EXPECT_TRUE(engine::IsAlive(byPath) && !byPath->IsDestroyPending());
    // The comparison is made in the script, so the result can be read as a plain bool.
    lua->Run("enoughIsNil = enough == nil");
    EXPECT_TRUE(lua->Global<bool>("enoughIsNil"));
    EXPECT_EQ(lua->Global<int>("hero"), 2);
    EXPECT_EQ(Manager::GetPool(kFxPath), nullptr);

    // A nil path must raise a script error with a text, not return quietly.
    EXPECT_FALSE(lua->Error("ObjectPoolManager.GetSceneNode(nil, 0)").empty());
}

}  // namespace
}  // namespace stalwyn::test
