// The debug environment's starts answer whether their packaged profiles loaded: a profile the
// reader refuses makes StartDay and BlendProfiles return false, marks the failure, and the
// console hears once which file, where in it and why.
#include <gtest/gtest.h>

#include <algorithm>

#include "AssetsTestSupport.h"
#include "environment/EnvironmentDebug.h"
#include "environment/EnvironmentModule.h"

namespace stalwyn::test {
namespace {

class EnvironmentDebugLoadTest : public AssetsTest {};

TEST_F(EnvironmentDebugLoadTest, AProfileThatDoesNotLoadFailsTheStartAndIsLoggedOnce) {
    InstallEnvironmentContentReaders();
    auto package = InitOffline("v1", [](const std::filesystem::path& source) {
        WriteFile(source / "pack.json", R"({"package": "Main", "bundles": [
            {"name": "ui", "tags": ["BuildIn"], "include": ["assets/res/ui/", "assets/res/atlas/", "assets/res/extra/"]},
            {"name": "lua", "tags": ["BuildIn"], "include": ["assets/res/luacode/"]},
            {"name": "scenes", "kind": "scene", "include": ["assets/arts/scenes/"]},
            {"name": "environment", "tags": ["BuildIn"], "include": ["assets/res/environment/"]}]})");
        WriteFile(source / "assets/res/environment/clear.envprofile",
                  R"({"format": "stalwyn-envprofile", "version": 1, "name": "clear", "fog": {"start": "near"}})");
    });
    ASSERT_NE(package, nullptr);
    auto logged = [&] {
        return std::count_if(console.begin(), console.end(), [](const std::string& line) {
            return line.starts_with("E [Package] assets/res/environment/clear") &&
                   line.find("fog.start") != std::string::npos;
        });
    };
    EXPECT_FALSE(environment::EnvironmentDebug::StartDay());
    EXPECT_TRUE(environment::EnvironmentDebug::DayFailed());
    EXPECT_EQ(logged(), 1);
    EXPECT_FALSE(environment::EnvironmentDebug::BlendProfiles("assets/res/environment/clear",
                                                              "assets/res/environment/clear", 10));
    EXPECT_TRUE(environment::EnvironmentDebug::BlendFailed());
    EXPECT_GE(logged(), 1);
    environment::EnvironmentDebug::Reset();
}

}  // namespace
}  // namespace stalwyn::test
