// The sprite queue: each frame with the flag set uses it up, and only a sprite that loaded sets
// it again.
#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "assets/templates/ImageResPreLoader.h"
#include "platform/engine/Object.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"

namespace stalwyn::test {
namespace {

// The queue, the flag and the current id are static, while the component on the UI node works on
// them frame by frame. Tests therefore fill the queue through static calls and step to let it
// move.
class ImageResPreLoaderTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        ui = engine::Node::Create("UI");
        preLoader = ui->AddComponent<ImageResPreLoader>();
        Step();
    }
    // Builds the error line expected for one failed load, from the same bundle and asset name that
    // were queued.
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
    // Queuing alone starts nothing: the first entry is taken in the next frame because of this
    // flag.
    ImageResPreLoader::SetIsLoadNext(true);
    Step();
    EXPECT_EQ(ImageResPreLoader::m_AssetsName, "luamain");
    EXPECT_EQ(preLoader->tempbundleInfo.AssetPackPath, kTextBundle);
    // The id is kept because the next load overwrites the static member.
    const int64_t first = ImageResPreLoader::m_PreLoadHandler;
    ASSERT_TRUE(StepUntil([&] { return errors->Count(FailureLine(kTextBundle, "luamain")) == 1; }));
    // Extra frames show that the queue stands still after the failure: the flag stays down and the
    // second entry remains queued.
    Step(5);
    EXPECT_FALSE(ImageResPreLoader::m_IsLoadNext);
    EXPECT_EQ(ImageResPreLoader::m_AssetsName, "luamain");
    EXPECT_EQ(ImageResPreLoader::m_BundleInfoQueue.size(), 1u);

    // Setting the flag by hand gets past the failed entry; the next frame takes the second one.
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
    // This frame finds nothing to load but still clears the flag. An entry added afterwards has to
    // wait for a new flag, so the id stays 0 and the queue keeps its one entry.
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
    // The entry with the empty name is taken off without a load, so the id stays 0, and the flag
    // is still up. That is why the second frame can start the next entry without another
    // SetIsLoadNext.
    Step();
    EXPECT_EQ(ImageResPreLoader::m_PreLoadHandler, 0);
    EXPECT_TRUE(ImageResPreLoader::m_IsLoadNext);
    Step();
    EXPECT_EQ(ImageResPreLoader::m_AssetsName, "luamain");
    EXPECT_GT(ImageResPreLoader::m_PreLoadHandler, 0);
}

TEST_F(ImageResPreLoaderTest, ClearingReleasesOnlyTheLatestId) {
    // PreLoadOne goes past the queue and the flag: the id can be read at once, without a step.
    ImageResPreLoader::PreLoadOne(kTextBundle, "luamain");
    const int64_t first = ImageResPreLoader::m_PreLoadHandler;
    ImageResPreLoader::PreLoadOne(kMainBundle, kMainName);
    const int64_t second = ImageResPreLoader::m_PreLoadHandler;
    // This entry is never loaded; it is there so that clearing has a queue to empty.
    ImageResPreLoader::AddPreLoadRes(kMainBundle, kMainName);

    engine::Object::Destroy(preLoader);
    // The clean-up hangs on the component's destruction, which this frame carries through.
    Step();
    EXPECT_FALSE(ResourceLoader::HoldsAsset(second));
    EXPECT_TRUE(ResourceLoader::HoldsAsset(first));
    EXPECT_EQ(ImageResPreLoader::m_PreLoadHandler, 0);
    EXPECT_TRUE(ImageResPreLoader::m_BundleInfoQueue.empty());
    // With the id already back at 0 a second clear has nothing to release, and the first id is
    // still held.
    ImageResPreLoader::ClearPreLoadHandler();
    EXPECT_TRUE(ResourceLoader::HoldsAsset(first));
}

// Pictures packed as sprites: each loaded sprite sets the flag again, so the queue runs through.
class ImageResPreLoaderSpriteTest : public AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        InitOffline("v1", [](const std::filesystem::path& source) {
            // The package description is extended before the package is built: the anchor is
            // replaced by itself plus a sprite entry. If the anchor were not in the text, find
            // would return npos and replace would throw std::out_of_range.
            auto packJson = ReadFile(source / "pack.json");
            const std::string anchor = R"({"name": "extra", "include": ["assets/res/extra/"]})";
            packJson.replace(packJson.find(anchor), anchor.size(),
                             anchor + R"(, {"name": "sprites", "kind": "sprite", "include": ["assets/res/sprites/"]})");
            WriteFile(source / "pack.json", packJson);
            for (const char* name : {"Logo", "Badge"}) {
                // The picture is 3 by 2 pixels, so the width read back later identifies it. The
                // string is built from iterators because PNG data contains zero bytes.
                auto png = engine::Texture2D(3, 2).EncodeToPNG();
                WriteFile(source / "assets/res/sprites" / (std::string(name) + ".png"), std::string(png.begin(), png.end()));
            }
        });
        ui = engine::Node::Create("UI");
        ui->AddComponent<ImageResPreLoader>();
        Step();
    }
    void TearDown() override {
        // The static queue and id would otherwise carry over into the next test, so they are
        // cleared before the base fixture is taken down.
        ImageResPreLoader::ClearAll();
        AssetsTest::TearDown();
    }
    std::shared_ptr<engine::Node> ui;
};

TEST_F(ImageResPreLoaderSpriteTest, EveryLoadedSpriteMovesTheQueueOn) {
    ImageResPreLoader::AddPreLoadRes("assets/res/sprites/logo.assetpack", "Logo");
    ImageResPreLoader::AddPreLoadRes("assets/res/sprites/badge.assetpack", "Badge");
    ImageResPreLoader::SetIsLoadNext(true);
    ASSERT_TRUE(StepUntil([] {
        // The name changes to Badge when its load starts; the flag going up again is what shows
        // that the sprite arrived. Both are needed to know that the queue ran through.
        return ImageResPreLoader::m_AssetsName == "Badge" && ImageResPreLoader::m_IsLoadNext;
    }));
    EXPECT_TRUE(ImageResPreLoader::m_BundleInfoQueue.empty());
    std::shared_ptr<engine::Sprite> sprite;
    // This load has an id of its own, apart from those of the queue, and is released by the test.
    const int64_t id = ResourceLoader::LoadAssetSync<engine::Sprite>("assets/res/sprites/logo.assetpack", "Logo", sprite);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name(), "logo");
    EXPECT_EQ(sprite->texture()->width(), 3);
    ResourceLoader::ReleaseAsset(id);
    for (const auto& line : log->lines) EXPECT_EQ(line.rfind("Erro", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace stalwyn::test
