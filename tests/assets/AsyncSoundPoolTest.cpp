// Sound pool: holders keep the sound data's load for as long as they live, a preload makes one
// holder whatever count it asks for, and clearing gives every load back.
#include <gtest/gtest.h>

#include "SceneNodePoolFixture.h"

namespace stalwyn::test {
namespace {

using Manager = SceneNodePoolManager;

// Follows the sound data's load through its holder node: the load id is read from the holder's
// TemplateLoader, and ResourceLoader is asked whether that id is still held. Releasing a holder
// only parks it as idle; the load ends when the node is destroyed, by ClearAll or directly. The
// tests cover sync and async preloads, a take on demand, a holder lost while its load is under
// way, and a key the pool refuses.
class AsyncSoundPoolTest : public SceneNodePoolTest {};

TEST_F(AsyncSoundPoolTest, APreloadMakesOneHolderWhateverTheCount) {
    for (const bool sync : {true, false}) {
        // Without this the holder from the sync round would still be idle, and the count of one at
        // the end of the async round would not hold.
        Manager::ClearAll();
        std::vector<NodePtr> holders;
        auto keep = [&](const AsyncSceneNodePool::Instances* list) { holders = *list; };
        if (sync)
            Manager::AddToPoolSync(kSoundBundle, kSoundName, 4, SceneNodeType::Sound, keep);
        else
            Manager::AddToPoolAsync(kSoundBundle, kSoundName, 4, SceneNodeType::Sound, keep);
        ASSERT_TRUE(StepUntil([&] { return holders.size() == 1; })) << sync;
        auto holder = holders[0];
        EXPECT_EQ(holder->name(),
                  std::string("SoundPool[") + kSoundBundle + "/" + kSoundName + "]");
        EXPECT_TRUE(Idle(holder));
        EXPECT_EQ(TypeRootOf(holder), Manager::GetRoot(SceneNodeType::Sound));
        auto loader = holder->GetComponent<TemplateLoader>();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->assetPackName, kSoundBundle);
        EXPECT_EQ(loader->assetName, kSoundName);
        EXPECT_TRUE(ResourceLoader::HoldsAsset(loader->loadHandler));
        EXPECT_EQ(Manager::GetPool(kSoundBundle, kSoundName)->CountInactive(), 1);
    }
}

TEST_F(AsyncSoundPoolTest, TakenHoldersKeepTheDataUntilTheyAreDestroyed) {
    auto holder = Manager::Get(kSoundBundle, kSoundName, SceneNodeType::Sound);
    ASSERT_TRUE(engine::IsAlive(holder));
    // A holder made on demand is named after the asset alone, while a preloaded one has the bundle
    // in its name as well.
    EXPECT_EQ(holder->name(), std::string("SoundPool[") + kSoundName + "]");
    // The id is copied out because the holder is gone by the time it is looked up again.
    const int64_t id = holder->GetComponent<TemplateLoader>()->loadHandler;
    EXPECT_TRUE(ResourceLoader::HoldsAsset(id));
    Manager::Release(holder);
    EXPECT_TRUE(Idle(holder));
    Manager::ClearAll();
    Step();
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
}

TEST_F(AsyncSoundPoolTest, AHolderDestroyedBeforeItsLoadArrivesStillGivesTheLoadBack) {
    bool called = false;
    Manager::AddToPoolAsync(kSoundBundle, kSoundName, 1, SceneNodeType::Sound,
                            [&](const AsyncSceneNodePool::Instances*) { called = true; });
    auto root = Manager::GetRoot(SceneNodeType::Sound);
    // No frame has been stepped yet, so the holder node exists as soon as the preload is
    // requested, ahead of its data.
    ASSERT_EQ(root->childCount(), 1);
    engine::Object::Destroy(root->GetChild(0));
    Step();
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 0u);
    // The extra frames give a late completion time to arrive; even then the callback must stay
    // silent.
    Step(5);
    EXPECT_FALSE(called);
}

TEST_F(AsyncSoundPoolTest, APathKeyedSoundPoolMakesNothing) {
    EXPECT_EQ(Manager::Get(kFxPath, SceneNodeType::Sound), nullptr);
    EXPECT_EQ(LogLines("Erro AsyncSoundPool"), 1u);
}

}  // namespace
}  // namespace stalwyn::test
