// Application settings: platform flags, language names, folders, quit and test reset.
#include "platform/device/Application.h"

#include <gtest/gtest.h>

#include <thread>
#include <tuple>
#include <vector>

#include "platform/device/PlayerPrefs.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemInfo.h"

using namespace stalwyn;
using namespace stalwyn::engine;

namespace {

// Sets and reads back the process-wide application settings and checks their defaults, conversions
// and reset. The state is static and shared by all tests in the program, so the fixture restores
// the defaults both before and after each test. Tables pair enum values with their numbers, flags
// and names, and the last tests cover a quit request made on another thread and a reset that
// reaches other device classes too.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override { Application::RestoreDefaults(); }
    void TearDown() override { Application::RestoreDefaults(); }
};

TEST_F(ApplicationTest, DefaultsAreAPlainDeviceBuildWithNoFolders) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::isEditor());
    EXPECT_FALSE(Application::isAndroid());
    EXPECT_FALSE(Application::isIOS());
    EXPECT_EQ(Application::persistentDataPath(), "");
    EXPECT_EQ(Application::streamingAssetsPath(), "");
    EXPECT_EQ(Application::dataPath(), "");
    EXPECT_EQ(Application::temporaryCachePath(), "");
    EXPECT_EQ(Application::systemLanguage(), SystemLanguage::English);
    // -1 stands for no frame rate limit, the same value that the setter stores for zero or
    // negative rates.
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_FALSE(Application::runInBackground());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_FALSE(Application::version().empty());
}

TEST_F(ApplicationTest, PlatformFlags) {
    // platform, number, editor, android, ios
    const std::vector<std::tuple<RuntimePlatform, int, bool, bool, bool>> cases = {
        {RuntimePlatform::Android, 11, false, true, false},
        {RuntimePlatform::IPhonePlayer, 8, false, false, true},
        {RuntimePlatform::WindowsEditor, 7, true, false, false},
        {RuntimePlatform::LinuxEditor, 16, true, false, false},
        {RuntimePlatform::OSXEditor, 0, true, false, false},
        {RuntimePlatform::LinuxPlayer, 13, false, false, false},
        {RuntimePlatform::WindowsPlayer, 2, false, false, false},
    };
    for (const auto& [platform, number, editor, android, ios] : cases) {
        SCOPED_TRACE(number);
        Application::SetPlatform(platform);
        // The numbers are checked as well as the flags, so reordering or renumbering the
        // enumerators fails here.
        EXPECT_EQ(static_cast<int>(Application::platform()), number);
        EXPECT_EQ(Application::isEditor(), editor);
        EXPECT_EQ(Application::isAndroid(), android);
        EXPECT_EQ(Application::isIOS(), ios);
    }
}

TEST_F(ApplicationTest, LanguageNamesAndNumbers) {
    const std::vector<std::tuple<SystemLanguage, int, const char*>> cases = {
        {SystemLanguage::Afrikaans, 0, "Afrikaans"},
        {SystemLanguage::Chinese, 6, "Chinese"},
        {SystemLanguage::English, 10, "English"},
        {SystemLanguage::Hungarian, 18, "Hungarian"},
        {SystemLanguage::Japanese, 22, "Japanese"},
        {SystemLanguage::Korean, 23, "Korean"},
        {SystemLanguage::SerboCroatian, 31, "SerboCroatian"},
        {SystemLanguage::Vietnamese, 39, "Vietnamese"},
        {SystemLanguage::ChineseSimplified, 40, "ChineseSimplified"},
        {SystemLanguage::ChineseTraditional, 41, "ChineseTraditional"},
        {SystemLanguage::Unknown, 42, "Unknown"},
        {static_cast<SystemLanguage>(77), 77, "Unknown"},
        {static_cast<SystemLanguage>(-1), -1, "Unknown"},
    };
    // The last two rows are cast from numbers with no enumerator. They keep their number, 77 or
    // -1, but are named "Unknown" like the real value 42.
    for (const auto& [language, number, name] : cases) {
        EXPECT_EQ(static_cast<int>(language), number);
        // The name is a C string, so its characters are compared and not its address.
        EXPECT_STREQ(SystemLanguageName(language), name) << number;
    }
    Application::SetSystemLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_STREQ(SystemLanguageName(Application::systemLanguage()), "ChineseSimplified");
}

TEST_F(ApplicationTest, HostSetsTheFoldersAndSettings) {
    Application::SetPersistentDataPath("/data/p");
    Application::SetStreamingAssetsPath("/data/s");
    Application::SetDataPath("/data/d");
    Application::SetTemporaryCachePath("/data/t");
    Application::SetVersion("1.2.3");
    Application::SetRunInBackground(true);
    // The paths come back exactly as given, with no separator added and nothing resolved.
    EXPECT_EQ(Application::persistentDataPath(), "/data/p");
    EXPECT_EQ(Application::streamingAssetsPath(), "/data/s");
    EXPECT_EQ(Application::dataPath(), "/data/d");
    EXPECT_EQ(Application::temporaryCachePath(), "/data/t");
    EXPECT_EQ(Application::version(), "1.2.3");
    EXPECT_TRUE(Application::runInBackground());
}

TEST_F(ApplicationTest, TargetFrameRateTakesAnythingNotPositiveAsUnlimited) {
    // Each pair is the value set and the value read back: 1 is the smallest rate kept, while 0 and
    // -5 both read as -1.
    const std::vector<std::pair<int, int>> cases = {{60, 60}, {1, 1}, {0, -1}, {-5, -1}, {-1, -1}};
    for (const auto& [set, read] : cases) {
        Application::SetTargetFrameRate(set);
        EXPECT_EQ(Application::targetFrameRate(), read) << set;
    }
}

TEST_F(ApplicationTest, QuitFromAnotherThreadIsSeenByTheFrameLoop) {
    // Joining before the check makes the other thread's request visible here without any waiting
    // or polling.
    std::thread([] { Application::Quit(); }).join();
    EXPECT_TRUE(Application::quitRequested());
    // The request stays set until the defaults are restored, which a later test in the same
    // process depends on.
    Application::RestoreDefaults();
    EXPECT_FALSE(Application::quitRequested());
}

TEST_F(ApplicationTest, RestoreDefaultsAlsoResetsScreenSystemInfoAndLoadedPreferences) {
    // Each value set here differs from its default, so a part that the reset missed would show up
    // below.
    Application::SetPlatform(RuntimePlatform::Android);
    Application::SetTargetFrameRate(30);
    Screen::SetResolution(100, 200, false);
    SystemInfo::Set([](SystemInfoValues& v) { v.deviceModel = "Phone"; });
    // With no persistent folder set, the preference exists in memory alone, so dropping the loaded
    // values is enough to lose it.
    PlayerPrefs::SetInt("unsaved", 1);  // no folder: memory only

    Application::RestoreDefaults();
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_EQ(Application::targetFrameRate(), -1);
    // The width was 100 before the reset, so reading 1920 shows that the screen went back to its
    // own default.
    EXPECT_EQ(Screen::width(), 1920);
    // The default model name is not fixed by this test, which asks just that the value set above
    // is gone.
    EXPECT_NE(SystemInfo::deviceModel(), "Phone");
    EXPECT_FALSE(PlayerPrefs::HasKey("unsaved"));
}

}  // namespace
