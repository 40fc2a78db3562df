// The system loader: prefix dispatch, the atlas map with its package references, asset-path
// textures with their handles, web images from a local server, load versions against stale
// completions, and single images with and without the shared cache.
#include <atomic>

#include "UiPackageFixture.h"
#include "core/containers/SerializeDictionary_string_string.h"
#include "net/http/HttpImageUtils.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/web/LocalHttpServer.h"

namespace stalwyn::test {
namespace {

// Feeds URLs of different kinds to one loader and checks what it shows and what it holds for that:
// a package reference, an asset handle or a web texture. The prefix picks the route, and names
// without a known prefix go through the atlas map filled in SetUp. Loads finish in later frames,
// so a newer URL or a disposal can overtake them, and the late result must then be dropped with
// its resource given back. The derived web fixture adds a local image server.
class WidgetLoaderTest : public UiPackageTest {
protected:
    void SetUp() override {
        UiPackageTest::SetUp();
        WidgetLoader::Register();
        WidgetManager::atlasCfg = std::make_shared<SerializeDictionary_string_string>();
        WidgetManager::atlasCfg->Dictionary.Add("icon", "ui://A/icon");
        WidgetManager::atlasCfg->Dictionary.Add("ghost", "ui://A/none");
        // This URL joins the package id a1 and the item id i1 without a slash, so it holds no
        // package name to load by.
        WidgetManager::atlasCfg->Dictionary.Add("noPackage", "ui://a1i1");
    }
    void BuildAll() {
        // The images differ in width, 4 for the atlas icon, 8 for Big and 3 for Small, so the
        // width alone tells which one a loader shows.
        Build({{"A", UiSource("a1", "A")}}, true,
              {{"assets/res/ui/single/Big.png", PngBytes(8, 6)}, {"assets/res/ui/single/Small.png", PngBytes(3, 3)}});
    }
    std::shared_ptr<WidgetLoader> NewLoader() {
        auto loader = std::dynamic_pointer_cast<WidgetLoader>(ui::UIObjectFactory::NewObject(ui::ObjectType::Loader));
        EXPECT_NE(loader, nullptr);
        return loader;
    }
};

TEST_F(WidgetLoaderTest, TheFactoryMakesSystemLoadersOnceRegistered) {
    EXPECT_TRUE(ui::UIObjectFactory::hasLoaderExtension());
    // Without the registration the factory still makes loaders, but not of this type, so the cast
    // gives null.
    WidgetLoader::Unregister();
    EXPECT_EQ(std::dynamic_pointer_cast<WidgetLoader>(ui::UIObjectFactory::NewObject(ui::ObjectType::Loader)), nullptr);
}

TEST_F(WidgetLoaderTest, AnAtlasImageHoldsOneReferenceOnItsPackageWhileShown) {
    BuildAll();
    auto loader = NewLoader();
    loader->setUrl("icon");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WidgetManager::GetPackageRef("A"), 1);
    EXPECT_EQ(loader->heldPackage(), "A");
    ASSERT_TRUE(loader->texture());
    EXPECT_TRUE(loader->texture()->nativeTexture());

    // Switching to an asset path gives the reference back and holds the texture's handle.
    loader->setUrl("Assets/Res/UI/Single/Big.png");
    // Checked before any frame is stepped: the reference is dropped inside setUrl, not when the
    // new texture arrives.
    EXPECT_EQ(WidgetManager::GetPackageRef("A"), 0);
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(loader->handler());
    EXPECT_TRUE(loader->handler()->IsValid());
    EXPECT_EQ(loader->texture()->width, 8);
    // A copy of the handle outlives the loader's own, so its validity can be read after Dispose.
    auto handle = loader->handler();
    loader->Dispose();
    EXPECT_FALSE(handle->IsValid());
    EXPECT_EQ(WidgetManager::GetPackageRef("A"), 0);
}

TEST_F(WidgetLoaderTest, DisposingDuringAPendingAtlasLoadGivesTheReferenceBack) {
    BuildAll();
    auto loader = NewLoader();
    loader->setUrl("icon");
    // Disposed before a frame has run, while the package is still loading; the load then completes
    // for a loader that no longer wants it.
    loader->Dispose();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WidgetManager::GetPackageRef("A"), 0);
    EXPECT_EQ(loader->heldPackage(), "");
}

TEST_F(WidgetLoaderTest, AtlasEntriesThatNameNothingFailAndHoldNothing) {
    BuildAll();
    auto loader = NewLoader();
    // Package A exists but has no item of that name, so the reference taken for the load has to be
    // returned.
    loader->setUrl("ghost");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WidgetManager::GetPackageRef("A"), 0);
    EXPECT_EQ(loader->texture(), nullptr);

    loader->setUrl("unknown");
    EXPECT_EQ(log->Count("Erro atlasCfg cannot Find Name:: unknown"), 1u) << ::testing::PrintToString(log->lines);
    loader->setUrl("noPackage");
    EXPECT_EQ(loader->texture(), nullptr);
    // Lower-case "assets/" is no asset path: it is looked up in the atlas map.
    loader->setUrl("assets/res/ui/single/big.png");
    EXPECT_EQ(log->Count("Erro atlasCfg cannot Find Name:: assets/res/ui/single/big.png"), 1u);
    EXPECT_EQ(loader->handler(), nullptr);
}

TEST_F(WidgetLoaderTest, OnlyTheLatestOfTwoQuickAssetLoadsIsShownAndTheFirstHandleIsReleased) {
    BuildAll();
    auto loader = NewLoader();
    loader->setUrl("Assets/Res/UI/Single/Big.png");
    loader->setUrl("Assets/Res/UI/Single/Small.png");
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(loader->texture());
    EXPECT_EQ(loader->texture()->width, 3);
    ASSERT_TRUE(loader->handler());
    // Locations are lower-case and without extension, however the URL was written.
    EXPECT_EQ(loader->handler()->location(), "assets/res/ui/single/small");
}

TEST_F(WidgetLoaderTest, SingleImageCallbacksRunOnlyAfterACurrentSuccess) {
    BuildAll();
    auto loader = NewLoader();
    int calls = 0;
    loader->SetSingleImg("Assets/Res/UI/Single/Big.png", [&] { ++calls; });
    // Adding 10 instead of 1 makes the sum tell who ran: 10 is the second alone, 11 would be both.
    loader->SetSingleImg("Assets/Res/UI/Single/Small.png", [&] { calls += 10; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 10);
    loader->SetSingleImg("Assets/Res/UI/Single/Missing.png", [&] { ++calls; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 10);
}

TEST_F(WidgetLoaderTest, TheSharedCacheKeepsOneEntryAndOneHandlePerPath) {
    BuildAll();
    auto first = NewLoader();
    auto second = NewLoader();
    int calls = 0;
    WidgetManager::SetSingleImgWithCache("Assets/Res/UI/Single/Big.png", first, [&] { ++calls; });
    // The second request comes while the first is still loading. It has to join that load, so both
    // callbacks run although one entry is made.
    WidgetManager::SetSingleImgWithCache("Assets/Res/UI/Single/Big.png", second, [&] { ++calls; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(WidgetManager::singleImgCache.size(), 1u);
    EXPECT_EQ(first->texture(), second->texture());
    // Copied out of the map, because clearing the cache removes the entry that holds it.
    auto handle = WidgetManager::singleImgCache.begin()->second.handle;
    EXPECT_TRUE(handle->IsValid());

    // A disposed loader gets nothing from a hit.
    auto gone = NewLoader();
    gone->Dispose();
    WidgetManager::SetSingleImgWithCache("Assets/Res/UI/Single/Big.png", gone, [&] { ++calls; });
    EXPECT_EQ(calls, 2);

    WidgetManager::ClearSingleImgCache();
    EXPECT_FALSE(handle->IsValid());
    EXPECT_TRUE(WidgetManager::singleImgCache.empty());
}

class WidgetLoaderWebTest : public WidgetLoaderTest {
protected:
    void SetUp() override {
        WidgetLoaderTest::SetUp();
        // One request per connection, so no idle keep-alive connection holds up stopping the
        // server.
        http.server().set_keep_alive_max_count(1);
        http.server().Get(R"(/img/(.*))", [this](const httplib::Request&, httplib::Response& res) {
            ++requests;
            auto png = PngBytes(6, 2);
            res.set_content(png, "image/png");
        });
        http.Start();
    }
    void TearDown() override {
        // The server stops first, since its handler uses this fixture's members.
        http.Stop();
        WidgetLoaderTest::TearDown();
    }
    std::string Url(const std::string& path) { return "http://127.0.0.1:" + std::to_string(http.port()) + path; }
    LocalHttpServer http;
    // Atomic, because the handler counts on a server thread while the test reads on its own.
    std::atomic<int> requests{0};
};

TEST_F(WidgetLoaderWebTest, AWebImageIsShownAndAStaleOneIsDestroyed) {
    BuildAll();
    auto loader = NewLoader();
    loader->setUrl(Url("/img/a.png"));
    ASSERT_TRUE(StepUntil([&] { return loader->webTexture() != nullptr; }));
    auto shown = loader->webTexture();
    EXPECT_EQ(loader->texture()->width, 6);

    // A new URL frees the web texture; the next one supersedes a download still in flight.
    loader->setUrl(Url("/img/b.png"));
    // No step in between: setUrl itself destroys the shown web texture.
    EXPECT_FALSE(engine::IsAlive(shown));
    loader->setUrl("Assets/Res/UI/Single/Small.png");
    // Waits until the server has been asked twice and no download callback is left, so the stale
    // image has really had its chance to be shown.
    ASSERT_TRUE(StepUntil([&] { return requests.load() == 2 && NetWork::HTTP::HttpImageUtils::CallBackAction.empty(); }));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(loader->webTexture(), nullptr);
    // 3 is Small's width; the web image would be 6 wide.
    EXPECT_EQ(loader->texture()->width, 3);
}

}  // namespace
}  // namespace stalwyn::test
