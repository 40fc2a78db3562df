// The sprite queue: each frame with the flag set uses it up, and only a sprite that loaded sets
// it again.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "assets/templates/ImageResPreLoader.h"
#include "platform/engine/Object.h"

namespace stalwyn::test {
namespace {

class ImageResPreLoaderTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        ui = engine::Node::Create("UI");
        preLoader = ui->AddComponent<ImageResPreLoader>();
        Step();
    }
    std::string FailureLine(const std::string& bundle, const std::string& name) const {
        return "Erro ImageResPreLoader: ImageResPreLoader加载失败， assetPackName = " + bundle +
               ", atlasName = " + name;
    }
    std::shared_ptr<engine::Node> ui;
    std::shared_ptr<ImageResPreLoader> preLoader;
};

TEST_F(ImageResPreLoaderTest, AnAssetThatIsNoSpriteStopsTheQueueUntilTheFlagIsSet) {
    ImageResPreLoader::AddPreLoadRes(kTextBundle, "luamain");
    ImageResPreLoader::AddPreLoadRes(kMainBundle, kMainName);
    ImageResPreLoader::SetIsLoadNext(true);
    Step();
    EXPECT_EQ(ImageResPreLoader::m_AssetsName, "luamain");
    EXPECT_EQ(preLoader->tempbundleInfo.AssetPackPath, kTextBundle);
    const int64_t first = ImageResPreLoader::m_PreLoadHandler;
    ASSERT_TRUE(StepUntil([&] { return errors->Count(FailureLine(kTextBundle, "luamain")) == 1; }));
    Step(5);
    EXPECT_FALSE(ImageResPreLoader::m_IsLoadNext);
    EXPECT_EQ(ImageResPreLoader::m_AssetsName, "luamain");
    EXPECT_EQ(ImageResPreLoader::m_BundleInfoQueue.size(), 1u);

    ImageResPreLoader::SetIsLoadNext(true);
    Step();
    EXPECT_EQ(ImageResPreLoader::m_AssetsName, kMainName);
    // The earlier id is replaced, not released.
    EXPECT_NE(ImageResPreLoader::m_PreLoadHandler, first);
    EXPECT_TRUE(ResourceLoader::HoldsAsset(first));
    ASSERT_TRUE(StepUntil([&] { return errors->Count(FailureLine(kMainBundle, kMainName)) == 1; }));
}

TEST_F(ImageResPreLoaderTest, AFlagSetOnAnEmptyQueueIsUsedUp) {
    ImageResPreLoader::SetIsLoadNext(true);
    Step();
    EXPECT_FALSE(ImageResPreLoader::m_IsLoadNext);
    ImageResPreLoader::AddPreLoadRes(kMainBundle, kMainName);
    Step(3);
    EXPECT_EQ(ImageResPreLoader::m_PreLoadHandler, 0);
    EXPECT_EQ(ImageResPreLoader::m_BundleInfoQueue.size(), 1u);
}

TEST_F(ImageResPreLoaderTest, AnEmptyEntryIsSkippedAndTheNextStartsOnTheFollowingFrame) {
    ImageResPreLoader::AddPreLoadRes(kMainBundle, "");
    ImageResPreLoader::AddPreLoadRes(kTextBundle, "luamain");
    ImageResPreLoader::SetIsLoadNext(true);
    Step();
    EXPECT_EQ(ImageResPreLoader::m_PreLoadHandler, 0);
    EXPECT_TRUE(ImageResPreLoader::m_IsLoadNext);
    Step();
    EXPECT_EQ(ImageResPreLoader::m_AssetsName, "luamain");
    EXPECT_GT(ImageResPreLoader::m_PreLoadHandler, 0);
}

TEST_F(ImageResPreLoaderTest, ClearingReleasesOnlyTheLatestId) {
    ImageResPreLoader::PreLoadOne(kTextBundle, "luamain");
    const int64_t first = ImageResPreLoader::m_PreLoadHandler;
    ImageResPreLoader::PreLoadOne(kMainBundle, kMainName);
    const int64_t second = ImageResPreLoader::m_PreLoadHandler;
    ImageResPreLoader::AddPreLoadRes(kMainBundle, kMainName);

    engine::Object::Destroy(preLoader);
    Step();
    EXPECT_FALSE(ResourceLoader::HoldsAsset(second));
    EXPECT_TRUE(ResourceLoader::HoldsAsset(first));
    EXPECT_EQ(ImageResPreLoader::m_PreLoadHandler, 0);
    EXPECT_TRUE(ImageResPreLoader::m_BundleInfoQueue.empty());
    ImageResPreLoader::ClearPreLoadHandler();
    EXPECT_TRUE(ResourceLoader::HoldsAsset(first));
}

}  // namespace
}  // namespace stalwyn::test
