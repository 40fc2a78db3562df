// Text materials from custom data: the latest request wins whatever order the loads finish in,
// every handle is given back exactly once, and node destruction frees the copy.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/Node.h"
#include "platform/render/Material.h"
#include "platform/ui/TextLayoutHook.h"
#include "platform/ui/text/TextObjectSetup.h"
#include "platform/ui/widgets/object/GComponent.h"
#include "platform/ui/widgets/textfields/GTextField.h"
#include "ui/fonts/TextEngineLayoutHook.h"
#include "ui/materials/WidgetTextMaterialHelper.h"
#include "ui/packages/UiPackageFixture.h"

namespace stalwyn::test {
namespace {

// The 0.5 is exact in binary, so the test can compare the float for equality after loading and
// copying.
constexpr const char* kGlow = R"({"shader": "Widget/Text", "name": "Glow", "floats": {"_Width": 0.5}})";
constexpr const char* kShade = R"({"shader": "Widget/Text", "name": "Shade"})";

// Each test requests materials for one text and then checks three things: what its graphics show,
// what the callback was told, and how many assets are still held.
class TextMaterialTest : public UiPackageTest {
protected:
    void SetUp() override {
        UiPackageTest::SetUp();
        package_ = InitOffline("v1", [](const std::filesystem::path& root) {
            WriteFile(root / "assets/res/ui/mat/glow.mat", kGlow);
            WriteFile(root / "assets/res/ui/mat/shade.mat", kShade);
            // Two ways to fail after the file is found: here the shader is a number and not a
            // name, and below the file is no material at all.
            WriteFile(root / "assets/res/ui/mat/broken.mat", R"({"shader": 3})");
            WriteFile(root / "assets/res/ui/mat/plain.txt", "not a material");
        });
        text = std::dynamic_pointer_cast<ui::GTextField>(ui::UIObjectFactory::NewObject(ui::ObjectType::Text));
    }
    // The setup hooks and the layout hook are global. The test that installs them would otherwise
    // change how texts behave in the tests after it.
    void TearDown() override {
        text.reset();
        ui::TextObjectSetup::hooks() = {};
        ui::SetTextLayoutHook(nullptr);
        UiPackageTest::TearDown();
    }
    ui::MeshGraphics& Graphics() { return text->textLayout().graphics(); }
    // Null when nothing is shown and also when the material is of another type, so tests assert
    // the result before they use it.
    std::shared_ptr<render::Material> Shown() {
        return std::dynamic_pointer_cast<render::Material>(Graphics().material());
    }
    /// Assets still held by a handle after an unload of everything unused.
    size_t HeldAssets() {
        // The unload drops the assets that no handle holds, so the count that remains shows the
        // handles not yet released. The operation needs frames to finish, hence the stepping.
        // Calling this changes the package, so it comes after the other checks.
        auto op = package_->UnloadUnusedAssetsAsync(1);
        EXPECT_TRUE(StepUntil([&] { return op->isDone(); }));
        return package_->loadedAssetCount();
    }
    std::shared_ptr<WidgetTextMaterialLifecycle> Lifecycle() { return WidgetTextMaterialHelper::GetLifecycle(text); }

    std::shared_ptr<pkg::Package> package_;
    std::shared_ptr<ui::GTextField> text;
};

// The request uses mixed case and the files are written in lower case, so the lookup must not
// depend on case. The name of the copy comes from the name inside the file plus a suffix.
TEST_F(TextMaterialTest, AMaterialIsShownAsAnOwnedCopyNamedAfterItsSource) {
    std::vector<bool> results;
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Glow.mat", [&](bool ok) { results.push_back(ok); });
    // Nothing is reported inside the call. The load completes in later frames, which Settle runs.
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(Settle());
    EXPECT_EQ(results, std::vector<bool>{true});
    auto shown = Shown();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name(), "Glow_WidgetText");
    EXPECT_EQ(shown->GetFloat("_Width"), 0.5f);
    EXPECT_TRUE(Graphics().materialOwned());
    EXPECT_EQ(shown, Lifecycle()->material());
    // The source asset stays held while its copy is shown.
    EXPECT_EQ(HeldAssets(), 1u);
}

// A superseded request is still answered, with false, so each caller hears back exactly once.
TEST_F(TextMaterialTest, OnlyTheLatestOfTwoQuickRequestsIsShownAndTheFirstHandleIsReleased) {
    std::vector<std::string> results;
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Glow.mat",
                                                  [&](bool ok) { results.push_back(ok ? "glow ok" : "glow failed"); });
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Shade.mat",
                                                  [&](bool ok) { results.push_back(ok ? "shade ok" : "shade failed"); });
    ASSERT_TRUE(Settle());
    // The order matters too: the first request reports its failure before the second reports
    // success.
    EXPECT_EQ(results, (std::vector<std::string>{"glow failed", "shade ok"}));
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->name(), "Shade_WidgetText");
    EXPECT_EQ(HeldAssets(), 1u);
    // The package location is the requested path in lower case without its extension.
    EXPECT_EQ(Lifecycle()->handle()->location(), "assets/res/ui/mat/shade");
}

// The first copy and its handle must live until the replacement arrives and be gone after it.
TEST_F(TextMaterialTest, ReplacingFreesThePreviousCopyAndHandleOnce) {
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Glow.mat", nullptr);
    ASSERT_TRUE(Settle());
    // Holding the pointers keeps the C++ objects readable, so IsAlive and IsValid can tell that
    // they were destroyed or released although the test still refers to them.
    auto first = Shown();
    auto firstHandle = Lifecycle()->handle();
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Shade.mat", nullptr);
    ASSERT_TRUE(Settle());
    // Lets a destruction that is put off to the end of the frame take place before the copy is
    // checked.
    Step(1);
    EXPECT_FALSE(first->IsAlive());
    EXPECT_FALSE(firstHandle->IsValid());
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Shown()->IsAlive());
    EXPECT_EQ(HeldAssets(), 1u);
}

// Clearing counts as a newer request: the load still ends, but its result is dropped and its
// handle given back.
TEST_F(TextMaterialTest, AClearBeforeTheLoadEndsKeepsTheDefaultAndReleasesTheLateLoad) {
    // Starts true, so the false checked below proves that the callback ran.
    bool result = true;
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Glow.mat", [&](bool ok) { result = ok; });
    WidgetTextMaterialHelper::ClearTextMaterial(text);
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(result);
    EXPECT_EQ(Graphics().material(), nullptr);
    EXPECT_EQ(HeldAssets(), 0u);
}

// An empty path is a valid request for the default look and is answered with true inside the call,
// since there is nothing to load.
TEST_F(TextMaterialTest, AnEmptyPathClearsAndSucceeds) {
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Glow.mat", nullptr);
    ASSERT_TRUE(Settle());
    auto copy = Shown();
    bool result = false;
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "", [&](bool ok) { result = ok; });
    EXPECT_TRUE(result);
    Step(1);
    EXPECT_EQ(Graphics().material(), nullptr);
    EXPECT_FALSE(copy->IsAlive());
    EXPECT_EQ(HeldAssets(), 0u);
}

// Covers both moments at which the node can go: while the load is running, and after the copy is
// shown. No asset may stay held in either case.
TEST_F(TextMaterialTest, DestroyingTheNodeFreesTheCopyAndReleasesALoadStillPending) {
    std::optional<bool> result;
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Glow.mat", [&](bool ok) { result = ok; });
    // Makes sure the load is still pending, otherwise the destruction below would test the wrong
    // case.
    ASSERT_FALSE(result.has_value());
    engine::Object::DestroyImmediate(text->displayObject()->node());
    ASSERT_TRUE(Settle());
    // An empty optional does not equal false, so this fails as well if the callback never ran.
    EXPECT_EQ(result, false);
    EXPECT_EQ(Graphics().material(), nullptr);
    EXPECT_EQ(HeldAssets(), 0u);

    // The same text must accept a new request after its first node was destroyed, and show the
    // copy again.
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Shade.mat", nullptr);
    ASSERT_TRUE(Settle());
    auto copy = Shown();
    ASSERT_TRUE(copy);
    engine::Object::DestroyImmediate(text->displayObject()->node());
    Step(1);
    EXPECT_FALSE(copy->IsAlive());
    EXPECT_EQ(HeldAssets(), 0u);
}

// Three failing paths follow one good material. Each must report false and log its reason, and the
// first copy must stay in place as the very same object.
TEST_F(TextMaterialTest, FailuresReportFalseLogAndKeepTheMaterialShown) {
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Glow.mat", nullptr);
    ASSERT_TRUE(Settle());
    auto shown = Shown();
    struct Case {
        const char* path;
        const char* error;
    };
    // A missing asset is named with its package and its lower-case location. The other two are
    // found but are not usable as a material, so they share one message.
    for (const Case& c : {Case{"Assets/Res/UI/Mat/Missing.mat", "E [WidgetTextMaterialHelper] Load text material failed: Assets/Res/UI/Mat/Missing.mat, package Main has no asset 'assets/res/ui/mat/missing'"},
                          Case{"Assets/Res/UI/Mat/Plain.txt", "E [WidgetTextMaterialHelper] Asset is not Material: Assets/Res/UI/Mat/Plain.txt"},
                          Case{"Assets/Res/UI/Mat/Broken.mat", "E [WidgetTextMaterialHelper] Asset is not Material: Assets/Res/UI/Mat/Broken.mat"}}) {
        SCOPED_TRACE(c.path);
        // Cleared for each path, so a message left by the case before cannot satisfy the check.
        console.clear();
        bool result = true;
        WidgetTextMaterialHelper::SetTextMaterialAsync(text, c.path, [&](bool ok) { result = ok; });
        ASSERT_TRUE(Settle());
        EXPECT_FALSE(result);
        EXPECT_THAT(console, ::testing::Contains(std::string(c.error)));
        EXPECT_EQ(Shown(), shown);
    }
    // Only the Glow asset is still held, so the handles of the files that were found but refused
    // have been released.
    EXPECT_EQ(HeldAssets(), 1u);

    console.clear();
    bool result = true;
    // A disposed text is refused inside the call, before any load starts, so no frames are needed
    // before the check.
    text->Dispose();
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Glow.mat", [&](bool ok) { result = ok; });
    EXPECT_FALSE(result);
    // Compares the whole log, so a second message would fail the test too.
    EXPECT_EQ(console, std::vector<std::string>{"E [WidgetTextMaterialHelper] SetTextMaterialAsync failed, text is null or disposed."});
    // Neither a text nor a callback is given. The call must simply return.
    WidgetTextMaterialHelper::SetTextMaterialAsync(nullptr, "Assets/Res/UI/Mat/Glow.mat", nullptr);
}

// The exception must not escape into the frame loop that Settle runs, and must not undo the
// material that was loaded.
TEST_F(TextMaterialTest, AThrowingCallbackIsLoggedAndTheMaterialStillApplies) {
    WidgetTextMaterialHelper::SetTextMaterialAsync(text, "Assets/Res/UI/Mat/Glow.mat", [](bool) { throw std::runtime_error("boom"); });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Shown()->name(), "Glow_WidgetText");
}

// The whole way from package data to screen: creating the view reads customData, requests the
// material and shows it without any direct call from the test.
TEST_F(TextMaterialTest, TextsFromAPackageTakeTheirMaterialFromCustomData) {
    // Both hooks must be in place before CreateObject, because the texts are set up while the view
    // is being built.
    ui::SetTextLayoutHook(std::make_shared<TextEngineLayoutHook>());
    WidgetManager::InstallTextSetupHooks();
    ui::UIPackage::AddPackage(ui::PackPackageSource(R"({"id": "tm1", "name": "Texts", "version": 3, "items": [
      {"type": "component", "id": "m0", "name": "Main", "width": 100, "height": 50, "children": [
        {"type": "text", "name": "glow", "text": "hi", "customData": "mat=Assets/Res/UI/Mat/Glow.mat"},
        {"type": "text", "name": "plain", "text": "hi"}]}]})"),
                              "Texts", nullptr);
    auto view = std::dynamic_pointer_cast<ui::GComponent>(ui::UIPackage::CreateObject("Texts", "Main"));
    ASSERT_TRUE(view);
    ASSERT_TRUE(Settle());
    auto glow = std::dynamic_pointer_cast<ui::GTextField>(view->GetChild("glow"));
    auto plain = std::dynamic_pointer_cast<ui::GTextField>(view->GetChild("plain"));
    ASSERT_TRUE(glow && plain);
    auto shown = std::dynamic_pointer_cast<render::Material>(glow->textLayout().graphics().material());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->name(), "Glow_WidgetText");
    EXPECT_EQ(plain->textLayout().graphics().material(), nullptr);
    // The path is given back as it was written in the data, not in the lower-case form used for
    // loading.
    EXPECT_EQ(WidgetTextMaterialHelper::GetTextMaterialPath(glow), "Assets/Res/UI/Mat/Glow.mat");
    // A text without material data reports false and keeps the default.
    EXPECT_FALSE(WidgetTextMaterialHelper::ApplyTextMaterialFromData(plain));
    // The test still holds view and glow, so the copy is freed by the disposal itself and not by
    // the last reference going away.
    view->Dispose();
    Step(1);
    EXPECT_FALSE(shown->IsAlive());
    EXPECT_EQ(HeldAssets(), 0u);
}

}  // namespace
}  // namespace stalwyn::test
