// The stand-ins the platform services stand on: the desktop credential file, the gallery picker
// behind OpenImage, the desktop Android bridge and web view.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "net/http/HttpImageUtils.h"
#include "platform/android/AndroidBridge.h"
#include "platform/sdk/CredentialStore.h"
#include "platform/sdk/WebView.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

class PlatformStandInsTest : public EngineTest {};

TEST_F(PlatformStandInsTest, TheDesktopCredentialFileIsTheOwnersOnlyAndSurvivesDamage) {
    const fs::path file = dataRoot_ / "sub" / "credentials.json";
    sdk::FileCredentialStore store(file.string());
    // Nothing has been written yet, so a missing file must read as an absent key and not as an
    // error.
    EXPECT_FALSE(store.Get("k"));
    ASSERT_TRUE(store.Set("k", "v1"));
    ASSERT_TRUE(store.Set("other", "v2"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask keeps the permission bits alone: read and write for the owner, nothing for group
    // and others.
    EXPECT_EQ(st.st_mode & 0777, 0600);
    // A second store on the same path has no memory of the Set, so the value must come from the
    // file.
    EXPECT_EQ(sdk::FileCredentialStore(file.string()).Get("k"), std::optional<std::string>("v1"));
    store.Remove("k");
    EXPECT_FALSE(store.Get("k"));
    EXPECT_EQ(store.Get("other"), std::optional<std::string>("v2"));

    // The temporary stream closes at the end of this statement, so the damaged text is on disk
    // before the next Get.
    std::ofstream(file, std::ios::trunc) << "{not json";
    EXPECT_FALSE(store.Get("other")) << "a damaged file reads as empty";
    ASSERT_TRUE(store.Set("k", "v3"));
    EXPECT_EQ(store.Get("k"), std::optional<std::string>("v3"));
    // The temporary name beside the file must be gone after a successful Set.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(PlatformStandInsTest, OpenImageMakesAPickerWhoseChoiceReachesTheScripts) {
    using NetWork::HTTP::HttpImageUtils;
    std::vector<std::string> chosen;
    HttpImageUtils::SetOpenImageCallBack([&](const std::string& path) { chosen.push_back(path); });
    HttpImageUtils::OpenImage(77);
    EXPECT_EQ(HttpImageUtils::_roleId, 77);
    ASSERT_TRUE(HttpImageUtils::_gallerySelector);
    EXPECT_TRUE(chosen.empty()) << "opening shows no picker";
    // Plays the user's choice: the path must reach the callback registered before the picker was
    // made.
    HttpImageUtils::_gallerySelector->OnImage("/pics/a.png");
    EXPECT_EQ(chosen, std::vector<std::string>{"/pics/a.png"});
    const auto first = HttpImageUtils::_gallerySelector;
    // Opening again replaces the selector and does not reuse the earlier one.
    HttpImageUtils::OpenImage(78);
    EXPECT_NE(HttpImageUtils::_gallerySelector, first);
}

TEST_F(PlatformStandInsTest, TheDesktopIsNotAndroidAndHasNoWebView) {
    auto& bridge = android::AndroidBridge::Current();
    EXPECT_FALSE(bridge.IsAndroid());
    EXPECT_THROW(bridge.CallStatic("a.B", "m", std::nullopt), android::AndroidException);
    EXPECT_THROW(bridge.GetStaticIntField("android.os.Build$VERSION", "SDK_INT"), android::AndroidException);
    EXPECT_THROW(bridge.Media(), android::AndroidException);
    // Starts empty so that a Denied answer can be told from no answer. The callback must run
    // before RequestPermission returns, as the next line reads the result.
    std::optional<android::PermissionResult> answer;
    bridge.RequestPermission("p", [&](android::PermissionResult r) { answer = r; });
    EXPECT_EQ(answer, android::PermissionResult::Denied);
    EXPECT_FALSE(sdk::WebViewFactory::Current().IsWebViewAvailable());
}

}  // namespace
}  // namespace stalwyn::test
