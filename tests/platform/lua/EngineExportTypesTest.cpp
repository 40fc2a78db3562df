// Engine types the scripts reach under the engine's own names: the stored preferences (kept across
// a save and a fresh read) and the key codes, the same numbers the key raisers hand the scripts.
#include <gtest/gtest.h>

#include "LuaFixture.h"
#include "platform/device/Application.h"
#include "platform/device/Input.h"
#include "platform/device/PlayerPrefs.h"
#include "support/TempDir.h"

namespace stalwyn::test {
namespace {

// Gives each test its own preferences directory. GoogleTest builds a new fixture object per test,
// so `dir` is new each time, and it is destroyed only after TearDown has finished.
class EngineExportTypesTest : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        // The path is set before the preferences are reset, so the first read that follows looks
        // in this test's directory and finds nothing stored.
        engine::Application::SetPersistentDataPath(dir.path().string());
        engine::PlayerPrefs::RestoreDefaults();
    }
    void TearDown() override {
        // The preferences are engine-wide state and not part of the fixture; without the reset,
        // values set by one test would still be in memory for the next.
        engine::PlayerPrefs::RestoreDefaults();
        LuaTest::TearDown();
    }
    TempDir dir;
};

TEST_F(EngineExportTypesTest, ScriptsKeepPreferencesAcrossASave) {
    Run(R"(
        assert(PlayerPrefs.GetInt('Privacy') == 0)
        assert(PlayerPrefs.GetInt('Privacy', 5) == 5)
        assert(PlayerPrefs.GetString('name') == '')
        assert(PlayerPrefs.GetString('name', 'guest') == 'guest')
        assert(PlayerPrefs.GetFloat('volume', 0.5) == 0.5)
        PlayerPrefs.SetInt('Privacy', 1)
        PlayerPrefs.SetFloat('volume', 0.25)
        PlayerPrefs.SetString('name', '玩家')
        assert(PlayerPrefs.HasKey('Privacy') and PlayerPrefs.GetInt('Privacy') == 1)
        -- A key holds one type: read as another it gives the default.
        assert(PlayerPrefs.GetString('Privacy', 'x') == 'x')
        PlayerPrefs.SetInt('gone', 3)
        PlayerPrefs.DeleteKey('gone')
        assert(not PlayerPrefs.HasKey('gone'))
        PlayerPrefs.Save()
    )");
    engine::PlayerPrefs::RestoreDefaults();  // the next read comes from the file
    // Two of these reads pass no default, and the expected values differ from what an absent key
    // gave above, so they can only come from the saved file. 0.25 is exact in binary, which makes
    // the equality sound for a float.
    Run(R"(
        assert(PlayerPrefs.GetInt('Privacy') == 1)
        assert(PlayerPrefs.GetFloat('volume') == 0.25)
        assert(PlayerPrefs.GetString('name') == '玩家')
        PlayerPrefs.DeleteAll()
        assert(not PlayerPrefs.HasKey('name'))
    )");
    EXPECT_FALSE(Error("PlayerPrefs.SetInt('k', 'not a number')").empty());
}

TEST_F(EngineExportTypesTest, KeyCodesAreTheEnginesNumbers) {
    Run(R"(
        assert(KeyCode.Escape == 27 and KeyCode.Space == 32 and KeyCode.A == 97)
        assert(KeyCode.Mouse0 == 323 and KeyCode.F12 == 293 and KeyCode.None == 0)
    )");
    int count = 0;
    // Counts the codes by walking them, then compares that with the number of integer entries in
    // the script table. A code added to the engine list without a script name makes the two counts
    // differ.
    for (engine::KeyCode code : engine::Input::AllKeyCodes()) {
        (void)code;
        ++count;
    }
    lua_getglobal(L(), "KeyCode");
    int named = 0;
    // A nil key starts the walk. Each lua_next replaces the key with the next key and value.
    lua_pushnil(L());
    while (lua_next(L(), -2) != 0) {
        if (lua_isinteger(L(), -1)) ++named;
        // Removes the value and leaves the key, which the next lua_next needs to find its place.
        lua_pop(L(), 1);
    }
    // The walk ends with its last key removed, so only the table is left to pop.
    lua_pop(L(), 1);
    EXPECT_EQ(named, count);
}

}  // namespace
}  // namespace stalwyn::test
