// Background preload: the display-list scan over raw package data, the waits for textures with
// their real-time limit, and the single-image forms.
#include "ui/preload/WidgetPreloadHelper.h"

#include "ui/packages/UiPackageFixture.h"

namespace stalwyn::test {
namespace {

const std::string kExtra = R"(,
      {"type": "image", "id": "i2", "name": "wide", "file": "atlas1.png", "width": 4, "height": 2},
      {"type": "image", "id": "i3", "name": "other", "file": "atlas2.png", "width": 4, "height": 2},
      {"type": "component", "id": "w0", "name": "Window", "width": 100, "height": 50, "children": [
        {"type": "image", "src": "i1", "name": "img_bgFullScreen"},
        {"type": "image", "src": "i1", "name": "img_bgFullScreen_again"},
        {"type": "loader", "name": "img_bgFullScreenLoader", "url": "ui://a1i2"},
        {"type": "loader", "name": "img_bgFullScreenIcon", "url": "icon"},
        {"type": "image", "src": "i3", "name": "IMG_BGFULLSCREEN_CASE"},
        {"type": "image", "src": "i3", "name": "title"}]},
      {"type": "component", "id": "e0", "name": "Empty", "width": 10, "height": 10})";

class WidgetPreloadHelperTest : public UiPackageTest {
protected:
    void Load(bool textures = true) {
        std::map<std::string, std::string> files;
        if (textures) files = {{"assets/res/ui/package/aatlas1.png", PngBytes(2, 2)}, {"assets/res/ui/package/aatlas2.png", PngBytes(2, 2)}};
        Build({{"A", UiSource("a1", "A", "[]", kExtra)}}, textures, files);
        WidgetManager::AddPackageRefAsync("A", nullptr);
        ASSERT_TRUE(Settle());
        package = ui::UIPackage::GetByName("A");
        ASSERT_TRUE(package);
    }
    std::shared_ptr<ui::UIPackage> package;
};

TEST_F(WidgetPreloadHelperTest, TheScanFindsEachDirectBackgroundImageOnceWithoutMovingTheData) {
    Load();
    const ui::PackageItem* window = package->GetItemByName("Window");
    const size_t before = window->rawData().position();
    const auto items = WidgetPreloadHelper::FindDirectNamedBgImageItems(window, WidgetPreloadHelper::PreloadBgObjectName);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->name, "icon");
    EXPECT_EQ(items[1]->name, "wide");
    EXPECT_EQ(window->rawData().position(), before);
    // The component still builds.
    EXPECT_NE(ui::UIPackage::CreateObject("A", "Window"), nullptr);
    EXPECT_TRUE(WidgetPreloadHelper::FindDirectNamedBgImageItems(package->GetItemByName("icon"), "img").empty());
    EXPECT_TRUE(WidgetPreloadHelper::FindDirectNamedBgImageItems(nullptr, "img").empty());
}

TEST_F(WidgetPreloadHelperTest, TheCallbackWaitsForEveryTexture) {
    Load();
    bool called = false;
    WidgetPreloadHelper::PreloadNamedBgAsync("A", "Window", [&] { called = true; });
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_TRUE(package->GetItemByName("icon")->texture()->nativeTexture());
    EXPECT_TRUE(package->GetItemByName("wide")->texture()->nativeTexture());
    EXPECT_EQ(package->GetItemByName("other")->texture(), nullptr);  // never asked for
}

TEST_F(WidgetPreloadHelperTest, NothingToPreloadCallsBackAtOnce) {
    Load();
    int calls = 0;
    WidgetPreloadHelper::PreloadNamedBgAsync("A", "Empty", [&] { ++calls; });
    WidgetPreloadHelper::PreloadNamedBgAsync("NotLoaded", "Window", [&] { ++calls; });
    WidgetPreloadHelper::PreloadNamedBgAsync("A", "Missing", [&] { ++calls; });
    EXPECT_EQ(calls, 3);
    const size_t errors = log->lines.size();
    WidgetPreloadHelper::PreloadImageWithCallback("A", "Window", "", [&] { ++calls; });
    WidgetPreloadHelper::PreloadImageWithCallback("A", "Window", "Window", [&] { ++calls; });  // not an image
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(log->lines.size(), errors);
}

TEST_F(WidgetPreloadHelperTest, ATextureThatNeverArrivesTimesOutAfterFiveSecondsOfRealTime) {
    Load(false);
    bool called = false;
    WidgetPreloadHelper::PreloadImageWithCallback("A", "Window", "ui://a1i2", [&] { called = true; });
    WidgetPreloadHelper::PreloadImageSilent("A", "Window", "other");
    for (int i = 0; i < 19 && !called; ++i) Step(1, 0.25f);
    EXPECT_FALSE(called);
    ASSERT_TRUE(StepUntil([&] { return called; }));
    EXPECT_EQ(log->Count("Erro WidgetPreloadHelper: Preload bg texture timeout. A/wide"), 1u);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(log->Count("Erro WidgetPreloadHelper: Preload bg texture timeout. A/other"), 0u);
}

TEST_F(WidgetPreloadHelperTest, AThrowingCallbackIsLogged) {
    Load();
    WidgetPreloadHelper::PreloadNamedBgAsync("A", "Empty", [] { throw std::runtime_error("bad"); });
    EXPECT_EQ(log->Count("Erro WidgetPreloadHelper: Error invoking callback: bad"), 1u);
    bool later = false;
    WidgetPreloadHelper::PreloadImageWithCallback("A", "Window", "icon", [&] { later = true; });
    ASSERT_TRUE(StepUntil([&] { return later; }));
}

}  // namespace
}  // namespace stalwyn::test
