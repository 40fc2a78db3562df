// The data-folder table as computed from the folders the host set.
#include "core/paths/Config.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/device/Application.h"
#include "support/EngineFixture.h"

using namespace stalwyn;

namespace {

class ConfigTest : public test::EngineTest {};

TEST_F(ConfigTest, FoldersFollowTheDataPathsSetBeforeFirstUse) {
    const std::string persistent = (dataRoot_ / "persistent").string();
    const std::string streaming = (dataRoot_ / "streaming").string();
    const std::string data = (dataRoot_ / "data").string();
    const std::string ext = persistent + "/gamedata";
    const std::string in = streaming + "/gamedata";

    struct Case {
        const char* name;
        std::function<std::string()> read;
        std::string expected;
    };
    const Case cases[] = {
        {"ExternalPath", [] { return Config::ExternalPath(); }, ext},
        {"InternalPath", [] { return Config::InternalPath(); }, in},
        {"ExternalMainPath", [] { return Config::ExternalMainPath(); }, ext + "/main"},
        {"ExternalResourcesPath", [] { return Config::ExternalResourcesPath(); },
         ext + "/resources"},
        {"ExternalAssetPackPath", [] { return Config::ExternalAssetPackPath(); },
         ext + "/resources/assetpack"},
        {"InternalAssetPackPath", [] { return Config::InternalAssetPackPath(); },
         in + "/resources/assetpack"},
        {"ExternalLuaCodePath", [] { return Config::ExternalLuaCodePath(); },
         ext + "/resources/luacode"},
        {"InternalLuaCodePath", [] { return Config::InternalLuaCodePath(); },
         in + "/resources/luacode"},
        {"DownloadPath", [] { return Config::DownloadPath(); }, ext + "/download"},
        {"CachePath", [] { return Config::CachePath(); }, ""},
        {"TempPath", [] { return Config::TempPath(); }, ""},
        {"BasePath", [] { return Config::BasePath(); }, ""},
        {"InternalLuaFileListPath", [] { return Config::InternalLuaFileListPath(); },
         in + "/resources/luafile.txt"},
        {"ExternalLuaFileListPath", [] { return Config::ExternalLuaFileListPath(); },
         ext + "/resources/luafile.txt"},
        {"DevelopmentLuaCodePath", [] { return Config::DevelopmentLuaCodePath(); },
         in + "/resources/luacode"},
        {"RuntimeLuaCodePath", [] { return Config::RuntimeLuaCodePath(); }, data + "/Res/LuaCode"},
        {"RuntimeLuaFilesLocation", [] { return Config::RuntimeLuaFilesLocation(); },
         "assets/res/luacode/luafiles"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.read(), c.expected) << c.name;
}

TEST_F(ConfigTest, FoldersAreFixedAtFirstUse) {
    const std::string before = Config::ExternalPath();
    engine::Application::SetPersistentDataPath((dataRoot_ / "elsewhere").string());
    EXPECT_EQ(Config::ExternalPath(), before);
    EXPECT_EQ(Config::DownloadPath(), before + "/download");
}

}  // namespace
