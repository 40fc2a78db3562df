// The quality store reached from a Lua chunk through QualityConfigManager.Instance: configurations
// come back as tables, and changes made by the script reach the store and its file.
#include <filesystem>
#include <string>
#include <vector>

#include "core/paths/Config.h"
#include "core/LuaScript.h"
#include "core/quality/QualityConfigManager.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

class QualityConfigManagerLuaTest : public EngineTest {
protected:
    // Gives the store two templates and default level 1 before LoadConfig, which needs both to
    // fill a store that has no file yet. The script state comes last, after the engine it depends
    // on.
    void SetUp() override {
        EngineTest::SetUp();
        auto& manager = QualityConfigManager::Instance();
        manager.SetQualityTemplates({R"({"HeightFog": 0, "Bloom": 1})",
                                     R"({"HeightFog": 1, "Bloom": 2, "DepthOfField": 1})"});
        manager.SetConst(R"({"DefaultLevel": 1})");
        manager.LoadConfig();
        lua_ = std::make_unique<LuaScript>();
    }
    // The script state is dropped before the engine it was created on.
    void TearDown() override {
        lua_.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<LuaScript> lua_;
};

// The chunk changes the store step by step, so each global shows the state at its own line. Bloom
// is read as 1 at level 1; "Custom" is then added, and OverwriteCfg(2) replaces the whole
// configuration, which removes it again.
TEST_F(QualityConfigManagerLuaTest, AScriptReadsAndChangesTheSettings) {
    lua_->Run(R"(
        local q = QualityConfigManager.Instance
        same = rawequal(q, QualityConfigManager.Instance)
        bloom = q:Get("Bloom")
        has = q:ContainsKey("HeightFog")
        q:Set("Custom", 5)
        level2 = q:OverwriteCfg(2)
        current = q.CurrentQualityLevel
        q.DefaultQualityLevel = 2
        all = q:GetAllConfig()
        templates = #q:GetQualityTemplates()
        firstBloom = q:GetQualityTemplates()[1].Bloom
        customGone = all.Custom == nil
    )");
    EXPECT_TRUE(lua_->Global<bool>("same"));
    EXPECT_EQ(lua_->Global<int>("bloom"), 1);
    EXPECT_TRUE(lua_->Global<bool>("has"));
    EXPECT_EQ(lua_->Global<int>("current"), 2);
    // Assigning the property in the script writes the field of the C++ store, not a copy held by
    // Lua.
    EXPECT_EQ(QualityConfigManager::Instance().DefaultQualityLevel, 2);
    // DepthOfField is found only in the second template, so this value proves that the overwrite
    // reached the store.
    EXPECT_EQ(QualityConfigManager::Instance().Get("DepthOfField"), 1);
    EXPECT_EQ(lua_->Global<int>("templates"), 2);
    // Lua counts from 1, so this is the level 1 template; it still has its own Bloom after the
    // switch to level 2.
    EXPECT_EQ(lua_->Global<int>("firstBloom"), 1);
    EXPECT_TRUE(lua_->Global<bool>("customGone"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Config::ExternalPath()) /
                                        "QualityCfg" / "CurrentCfg.json"));
}

// Covers four ways to fail: an exception from the store, a wrong argument type, a wrong self and a
// write to a read-only property. Calling Get with a dot instead of a colon makes 'k' arrive as
// self, which is why the message speaks of self and not of an argument.
TEST_F(QualityConfigManagerLuaTest, BadCallsAreScriptErrors) {
    struct Case {
        const char* call;
        const char* message;
    } cases[] = {
        {"QualityConfigManager.Instance:OverwriteCfg(9)", "QualityConfigManager.OverwriteCfg: "},
        {"QualityConfigManager.Instance:Set('k', 'v')",
         "bad argument #2 to 'QualityConfigManager.Set' (number expected, got string)"},
        {"QualityConfigManager.Instance.Get('k')",
         "bad self to 'QualityConfigManager.Get' (QualityConfigManager expected, got string)"},
        {"QualityConfigManager.Instance.CurrentQualityLevel = 3",
         "property 'QualityConfigManager.CurrentQualityLevel' is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Searches inside the message, because Lua may put the chunk position before it.
        EXPECT_NE(lua_->Error(c.call).find(c.message), std::string::npos);
    }
}

}  // namespace
}  // namespace stalwyn::test
