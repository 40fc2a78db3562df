// Package references: loads from the asset package, counts, the delayed release on unscaled
// time, dependencies, textures, and the guards that keep counts from leaking or going negative.
#include <stdexcept>

#include "UiPackageFixture.h"
#include "platform/pkg/handles/AssetHandle.h"

namespace stalwyn::test {
namespace {

class WidgetManagerPackagesTest : public UiPackageTest {};

TEST_F(WidgetManagerPackagesTest, RequestsDuringOneLoadShareItAndEachGetsOneReference) {
    Build({{"Common", UiSource("cmn1", "Common")}});
    std::vector<int> calls;
    WidgetManager::AddPackageRefAsync("Common", [&] { calls.push_back(1); });
    WidgetManager::AddPackageRefAsync("Common", nullptr);
    WidgetManager::AddPackageRefAsync("Common", [&] { calls.push_back(3); });
    EXPECT_TRUE(WidgetManager::IsPackageLoading("Common"));
    EXPECT_FALSE(WidgetManager::GetPackageRef("Common"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 3);
    EXPECT_FALSE(WidgetManager::IsPackageLoading("Common"));
    EXPECT_NE(ui::UIPackage::GetByName("Common"), nullptr);
    EXPECT_EQ(WidgetManager::PackageHandleCount("Common"), 1u);

    // Counted: the callback runs before the call returns.
    bool now = false;
    WidgetManager::AddPackageRefAsync("Common", [&] { now = true; });
    EXPECT_TRUE(now);
    EXPECT_EQ(WidgetManager::GetPackageRef("Common"), 4);
}

TEST_F(WidgetManagerPackagesTest, AFailedLoadCallsEveryoneBackAndLeavesNothingBehind) {
    Build({});
    int calls = 0;
    WidgetManager::AddPackageRefAsync("Nowhere", [&] { ++calls; });
    WidgetManager::AddPackageRefAsync("Nowhere", [&] { ++calls; });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(WidgetManager::GetPackageRef("Nowhere"));
    EXPECT_FALSE(WidgetManager::IsPackageLoading("Nowhere"));
    // A location the package does not know fails at once, so each request is answered by a load
    // of its own.
    EXPECT_EQ(Errors("Failed to load TextAsset for package 'Nowhere'"), 2u);
    EXPECT_EQ(Errors("Failed to load package 'Nowhere'."), 2u);
    WidgetManager::ReducePackageRef("Nowhere");
    EXPECT_EQ(Errors("Package Nowhere 减少引用的时候已经不存在."), 1u);
}

TEST_F(WidgetManagerPackagesTest, ACorruptDescriptionOrAThrowingCallbackNeverLeavesThePackageLoading) {
    Build({}, false, {{"assets/res/ui/package/broken_fui.bytes", "SWUI\x01\x00 truncated"}});
    std::vector<std::string> order;
    WidgetManager::AddPackageRefAsync("Broken", [&] {
        order.push_back("first");
        throw std::runtime_error("boom");
    });
    WidgetManager::AddPackageRefAsync("Broken", [&] {
        order.push_back("second");
        // Asked again from inside the walk after the failure: answered, not lost.
        WidgetManager::AddPackageRefAsync("Broken", [&] { order.push_back("again"); });
    });
    ASSERT_TRUE(Settle());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "again"}));
    EXPECT_FALSE(WidgetManager::IsPackageLoading("Broken"));
    EXPECT_FALSE(WidgetManager::GetPackageRef("Broken"));
    EXPECT_EQ(Errors("Error invoking callback for package 'Broken': boom"), 1u);
    // The description handle was taken and is released with nothing registered.
    EXPECT_EQ(ui::UIPackage::GetByName("Broken"), nullptr);
}

TEST_F(WidgetManagerPackagesTest, TheReleaseWaitsTenSecondsOfUnscaledTimeFromTheLastDrop) {
    Build({{"A", UiSource("a1", "A")}, {"B", UiSource("b1", "B")}});
    WidgetManager::AddPackageRefAsync("A", nullptr);
    WidgetManager::AddPackageRefAsync("B", nullptr);
    ASSERT_TRUE(Settle());
    engine::Time::setTimeScale(0.0f);  // scaled time stands still; the release does not care

    WidgetManager::ReducePackageRef("A");  // t = 0
    Advance(8.0f);
    WidgetManager::ReducePackageRef("B");  // t = 8 restarts the interval
    Advance(9.75f);
    EXPECT_TRUE(WidgetManager::GetPackageRef("A"));
    EXPECT_NE(ui::UIPackage::GetByName("A"), nullptr);
    Advance(0.25f);  // t = 18: one pass removes both
    EXPECT_FALSE(WidgetManager::GetPackageRef("A"));
    EXPECT_FALSE(WidgetManager::GetPackageRef("B"));
    EXPECT_EQ(ui::UIPackage::GetByName("A"), nullptr);
    EXPECT_EQ(ui::UIPackage::GetByName("B"), nullptr);
    EXPECT_EQ(WidgetManager::PackageHandleCount("A"), 0u);
    engine::Time::setTimeScale(1.0f);
}

TEST_F(WidgetManagerPackagesTest, ARetakenReferenceKeepsThePackageThroughThePass) {
    Build({{"A", UiSource("a1", "A")}});
    WidgetManager::AddPackageRefAsync("A", nullptr);
    ASSERT_TRUE(Settle());
    WidgetManager::ReducePackageRef("A");
    Advance(5.0f);
    WidgetManager::AddPackageRefAsync("A", nullptr);
    Advance(5.0f);
    EXPECT_EQ(WidgetManager::GetPackageRef("A"), 1);
    EXPECT_NE(ui::UIPackage::GetByName("A"), nullptr);
    // The pass ran and removed nothing, so its report stays out of the log.
    EXPECT_EQ(log->Count("Info WidgetManager: " + WidgetManager::DumpUIAssetRefsForTest("After ReleaseUnusedUIResources")), 0u);
}

TEST_F(WidgetManagerPackagesTest, DroppingBelowZeroIsLoggedAndIgnored) {
    Build({{"A", UiSource("a1", "A")}});
    WidgetManager::AddPackageRefAsync("A", nullptr);
    ASSERT_TRUE(Settle());
    WidgetManager::ReducePackageRef("A");
    WidgetManager::ReducePackageRef("A");
    EXPECT_EQ(WidgetManager::GetPackageRef("A"), 0);
    EXPECT_EQ(Errors("PackageRef < 0! PkgName:A"), 1u);
    Advance(10.0f);
    EXPECT_EQ(ui::UIPackage::GetByName("A"), nullptr);
}

TEST_F(WidgetManagerPackagesTest, DependenciesAreReleasedOneIntervalAfterTheirHolder) {
    Build({{"Top", UiSource("top1", "Top", R"([{"id": "base1", "name": "Base"}])")}, {"Base", UiSource("base1", "Base")}});
    WidgetManager::AddPackageRefAsync("Top", nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WidgetManager::GetPackageRef("Top"), 1);
    EXPECT_EQ(WidgetManager::GetPackageRef("Base"), 1);

    WidgetManager::ReducePackageRef("Top");
    Advance(10.0f);
    EXPECT_FALSE(WidgetManager::GetPackageRef("Top"));
    EXPECT_EQ(WidgetManager::GetPackageRef("Base"), 0);
    EXPECT_NE(ui::UIPackage::GetByName("Base"), nullptr);
    Advance(10.0f);
    EXPECT_FALSE(WidgetManager::GetPackageRef("Base"));
    EXPECT_EQ(ui::UIPackage::GetByName("Base"), nullptr);
}

TEST_F(WidgetManagerPackagesTest, PackagesThatNameEachOtherLoadOnceAndAreReleasedTogether) {
    Build({{"Ping", UiSource("ping1", "Ping", R"([{"id": "pong1", "name": "Pong"}])")},
           {"Pong", UiSource("pong1", "Pong", R"([{"id": "ping1", "name": "Ping"}])")}});
    bool called = false;
    WidgetManager::AddPackageRefAsync("Ping", [&] { called = true; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(called);
    EXPECT_EQ(WidgetManager::GetPackageRef("Ping"), 2);  // the caller and Pong
    EXPECT_EQ(WidgetManager::GetPackageRef("Pong"), 1);
    EXPECT_EQ(WidgetManager::PackageHandleCount("Ping"), 1u);
    EXPECT_EQ(WidgetManager::PackageHandleCount("Pong"), 1u);

    WidgetManager::ReducePackageRef("Ping");
    Advance(10.0f);
    EXPECT_FALSE(WidgetManager::GetPackageRef("Ping"));
    EXPECT_FALSE(WidgetManager::GetPackageRef("Pong"));
    EXPECT_EQ(ui::UIPackage::GetByName("Ping"), nullptr);
    EXPECT_EQ(ui::UIPackage::GetByName("Pong"), nullptr);
    EXPECT_EQ(Errors("Package Ping 减少引用的时候已经不存在."), 0u);
}

TEST_F(WidgetManagerPackagesTest, AReferenceGivenBackDuringTheLoadIsHonouredWhenItEnds) {
    Build({{"A", UiSource("a1", "A")}});
    WidgetManager::AddPackageRefAsync("A", nullptr);
    WidgetManager::AddPackageRefAsync("A", nullptr);
    WidgetManager::ReducePackageRef("A");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WidgetManager::GetPackageRef("A"), 1);
    EXPECT_EQ(Errors("Package A 减少引用的时候已经不存在."), 0u);
}

TEST_F(WidgetManagerPackagesTest, AnAdoptedPackageGivesBackNoDependencyReferencesItNeverTook) {
    Build({{"Top", UiSource("top1", "Top", R"([{"id": "base1", "name": "Base"}])")}, {"Base", UiSource("base1", "Base")}});
    WidgetManager::AddPackageRefAsync("Base", nullptr);
    ASSERT_TRUE(Settle());
    ui::UIPackage::AddPackage(ui::PackPackageSource(UiSource("top1", "Top", R"([{"id": "base1", "name": "Base"}])")), "Top",
                              nullptr);
    WidgetManager::AddPackageRefAsync("Top", nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WidgetManager::GetPackageRef("Top"), 1);
    EXPECT_EQ(WidgetManager::GetPackageRef("Base"), 1);  // untouched by the adoption
    EXPECT_EQ(WidgetManager::PackageHandleCount("Top"), 1u);
    WidgetManager::ReducePackageRef("Top");
    Advance(10.0f);
    EXPECT_EQ(ui::UIPackage::GetByName("Top"), nullptr);
    EXPECT_EQ(WidgetManager::GetPackageRef("Base"), 1);
}

TEST_F(WidgetManagerPackagesTest, ADirectRemovalForgetsTheCount) {
    Build({{"A", UiSource("a1", "A")}});
    WidgetManager::AddPackageRefAsync("A", nullptr);
    ASSERT_TRUE(Settle());
    WidgetManager::RemovePackage("A");
    EXPECT_FALSE(WidgetManager::GetPackageRef("A"));
    EXPECT_EQ(ui::UIPackage::GetByName("A"), nullptr);
    // A new request loads it again instead of trusting a package the toolkit no longer has.
    WidgetManager::AddPackageRefAsync("A", nullptr);
    ASSERT_TRUE(Settle());
    EXPECT_NE(ui::UIPackage::GetByName("A"), nullptr);
    EXPECT_EQ(WidgetManager::GetPackageRef("A"), 1);
}

TEST_F(WidgetManagerPackagesTest, ItemTexturesAreHeldByThePackageAndReleasedWithIt) {
    Build({{"A", UiSource("a1", "A")}});
    WidgetManager::AddPackageRefAsync("A", nullptr);
    ASSERT_TRUE(Settle());
    auto package = ui::UIPackage::GetByName("A");
    auto texture = package->GetItemAsset(*package->GetItemByName("icon"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(texture->nativeTexture());
    EXPECT_EQ(texture->nativeTexture()->width(), 4);
    EXPECT_EQ(WidgetManager::PackageHandleCount("A"), 2u);
    const std::string dump = WidgetManager::DumpUIAssetRefsForTest("probe");
    EXPECT_EQ(dump,
              "[Widget][RefDump] probe\n"
              "PackageRef Count: 1\n"
              "  Package: A, Ref: 1\n"
              "PackageAssetHandle Count: 1\n"
              "  Package: A, Handles: 2, Valid: 2\n"
              "    [0] Valid: True, Status: Succeed, Asset: assets/res/ui/package/a_fui\n"
              "    [1] Valid: True, Status: Succeed, Asset: assets/res/ui/package/aatlas0\n"
              "SingleImgCache Count: 0\n");

    WidgetManager::ReducePackageRef("A");
    Advance(10.0f);
    EXPECT_EQ(WidgetManager::PackageHandleCount("A"), 0u);
    EXPECT_EQ(WidgetManager::DumpUIAssetRefsForTest(""),
              "[Widget][RefDump]\n"
              "PackageRef Count: 0\n"
              "PackageAssetHandle Count: 1\n"
              "  Package: A, Handles: 0, Valid: 0\n"
              "SingleImgCache Count: 0\n");
}

TEST_F(WidgetManagerPackagesTest, ATextureThatArrivesAfterItsPackageWentIsReleased) {
    Build({{"A", UiSource("a1", "A")}});
    WidgetManager::AddPackageRefAsync("A", nullptr);
    ASSERT_TRUE(Settle());
    auto package = ui::UIPackage::GetByName("A");
    package->GetItemAsset(*package->GetItemByName("icon"));
    WidgetManager::RemovePackage("A");  // before the texture's load resumes
    ASSERT_TRUE(Settle());
    EXPECT_EQ(WidgetManager::PackageHandleCount("A"), 0u);
}

TEST_F(WidgetManagerPackagesTest, AMissingTextureIsLoggedAndTheItemStaysEmpty) {
    Build({{"A", UiSource("a1", "A")}}, false);
    WidgetManager::AddPackageRefAsync("A", nullptr);
    ASSERT_TRUE(Settle());
    auto package = ui::UIPackage::GetByName("A");
    auto texture = package->GetItemAsset(*package->GetItemByName("icon"));
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(texture->nativeTexture());
    EXPECT_EQ(Errors("Failed to load texture 'assets/res/ui/package/aatlas0' for package 'A'"), 1u);
    EXPECT_EQ(WidgetManager::PackageHandleCount("A"), 1u);
}

TEST_F(WidgetManagerPackagesTest, TheDeprecatedReferenceOnlyCountsCountedPackages) {
    Build({});
    WidgetManager::AddPackageRef("A");
    EXPECT_EQ(log->Count("Warn WidgetManager:  AddPackageRef for 'A' is deprecated. Please use AddPackageRefAsync with a "
                         "callback to ensure the package is loaded before accessing its resources."),
              1u);
    EXPECT_FALSE(WidgetManager::GetPackageRef("A"));
}

}  // namespace
}  // namespace stalwyn::test
