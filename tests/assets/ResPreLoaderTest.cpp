// Preloaded templates by bundle and name: one id per key, the script callback per finished load,
// and the ids given back by the clear operations.
#include <gtest/gtest.h>

#include <tuple>

#include "TemplateFixture.h"
#include "assets/templates/ResPreLoader.h"
#include "platform/engine/Object.h"

namespace stalwyn::test {
namespace {

class ResPreLoaderTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        ResPreLoader::SetLoadAssetCallback(
            [this](int64_t id, const std::string& bundle, const std::string& name) {
                calls.emplace_back(id, bundle, name);
            });
    }
    std::vector<std::tuple<int64_t, std::string, std::string>> calls;
};

TEST_F(ResPreLoaderTest, APreloadHoldsItsTemplateAndReportsOnce) {
    const int64_t id = ResPreLoader::PreLoadAsset(kMainBundle, kMainName);
    ASSERT_GT(id, 0);
    ASSERT_TRUE(StepUntil([&] { return !calls.empty(); }));
    Step(3);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front(), std::make_tuple(id, std::string(kMainBundle), std::string(kMainName)));
    // Nothing was instanced; the id alone keeps the template loaded.
    EXPECT_EQ(RootsNamed("MainPanel"), 0);
    SweepUnused();
    EXPECT_EQ(package->loadedAssetCount(), 1u);

    ResPreLoader::ClearPreLoadHandler(id);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
    EXPECT_TRUE(ResPreLoader::assetsHandleCache().empty());
    // Cleared, the key can be preloaded again.
    EXPECT_GT(ResPreLoader::PreLoadAsset(kMainBundle, kMainName), id);
}

TEST_F(ResPreLoaderTest, EmptyNamesAndKnownKeysAreRefused) {
    ASSERT_GT(ResPreLoader::PreLoadAsset(kMainBundle, kMainName), 0);
    const std::pair<std::string, std::string> refused[] = {
        {"", kMainName},
        {kMainBundle, ""},
        {kMainBundle, kMainName},
        // The key has no separator: this is the same key as the first preload.
        {std::string(kMainBundle) + "M", "ain"},
    };
    for (const auto& [bundle, name] : refused)
        EXPECT_EQ(ResPreLoader::PreLoadAsset(bundle, name), -1) << bundle << " " << name;
    EXPECT_EQ(ResPreLoader::assetsHandleCache().size(), 1u);
    EXPECT_EQ(ResourceLoader::heldAssetCount(), 1u);
}

TEST_F(ResPreLoaderTest, AnAssetThatIsNoTemplateIsLoggedAndKeptUntilCleared) {
    const int64_t id = ResPreLoader::PreLoadAsset(kTextBundle, "luamain");
    const std::string line =
        std::string("Erro ResPreLoader: ResPreLoader加载失败， assetPackName = ") + kTextBundle +
        ", atlasName = luamain";
    ASSERT_TRUE(StepUntil([&] { return errors->Count(line) == 1; }));
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(ResourceLoader::HoldsAsset(id));
    ResPreLoader::ClearPreLoadHandler(id);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(id));
}

TEST_F(ResPreLoaderTest, ClearingReleasesEveryIdOnce) {
    const int64_t a = ResPreLoader::PreLoadAsset(kMainBundle, kMainName);
    const int64_t b = ResPreLoader::PreLoadAsset(kPlacedBundle, "Placed");
    const int64_t other =
        ResourceLoader::LoadAssetAsync<pkg::TemplateAsset>(kMainBundle, kMainName, nullptr);

    // Ids of 0 or less change nothing; an id the table does not hold is still released.
    ResPreLoader::ClearPreLoadHandler(0);
    ResPreLoader::ClearPreLoadHandler(-1);
    EXPECT_EQ(ResPreLoader::assetsHandleCache().size(), 2u);
    ResPreLoader::ClearAll();
    EXPECT_TRUE(ResPreLoader::assetsHandleCache().empty());
    EXPECT_FALSE(ResourceLoader::HoldsAsset(a));
    EXPECT_FALSE(ResourceLoader::HoldsAsset(b));
    EXPECT_TRUE(ResourceLoader::HoldsAsset(other));
    ResPreLoader::ClearPreLoadHandler(other);
    EXPECT_FALSE(ResourceLoader::HoldsAsset(other));
    // A load the loader finished before the release may already have called back (a handle done
    // when its handler is added calls at once); once released, none calls back.
    const size_t calledBeforeRelease = calls.size();
    Step(20);
    EXPECT_EQ(calls.size(), calledBeforeRelease);
}

TEST_F(ResPreLoaderTest, DestroyObjectDestroysTheNode) {
    auto node = engine::Node::Create("Preloaded");
    ResPreLoader::DestroyObject(node);
    ResPreLoader::DestroyObject(nullptr);
    Step();
    EXPECT_FALSE(node->IsAlive());
}

}  // namespace
}  // namespace stalwyn::test
