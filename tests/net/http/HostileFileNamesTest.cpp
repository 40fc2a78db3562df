// Hostile names and planted links through every file function the scripts reach: none may read,
// send, create, change or remove a file outside the app's data folders. Real folders, real links,
// real uploads and downloads against a server on 127.0.0.1.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "core/paths/Config.h"
#include "core/files/FileHelper.h"
#include "core/CoreModule.h"
#include "net/http/HttpImageConfig.h"
#include "net/HttpTestSupport.h"
#include "net/RegisterNetLua.h"
#include "platform/device/Application.h"
#include "platform/lua/LuaState.h"
#include "support/TempDir.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;
using NetWork::HTTP::HttpImageConfig;

// Valid Lua, so a loadfile or dofile that reached it would hand the word to the script.
constexpr const char* kSecret = "return 'secret'";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> Listing(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        files[fs::relative(entry.path(), folder).string()] =
            entry.is_regular_file() ? ReadFile(entry.path()) : "<folder>";
    return files;
}

class HostileFileNamesTest : public HttpUtilTest {
protected:
    void SetUp() override {
        HttpUtilTest::SetUp();
        RegisterCoreLua();
        RegisterNetLua();
        std::ofstream(outside.path() / "secret.txt") << kSecret;
        // The external data folder is fixed at its first use in this process; the persistent
        // folder that holds it must be the one the scripts are given.
        external = Config::ExternalPath();
        engine::Application::SetPersistentDataPath(fs::path(external).parent_path().string());
        luaCode = (fs::path(engine::Application::dataPath()).parent_path() / "luacode").string();
        // The same links planted in every folder a script-facing function writes or reads.
        for (const std::string& folder :
             {external, luaCode, engine::Application::persistentDataPath(),
              HttpImageConfig::imagePath()}) {
            fs::create_directories(folder);
            Plant(fs::path(folder) / "link-out", outside.path(), true);
            Plant(fs::path(folder) / "secret-link", outside.path() / "secret.txt", false);
            Plant(fs::path(folder) / "secret.png", outside.path() / "secret.txt", false);
            Plant(fs::path(folder) / "dangling", outside.path() / "created-through-link", false);
        }
        before = Listing(outside.path());
        state = std::make_unique<lua::LuaState>();
        state->DoString("base = '" + http.Url("") + "'\nexternal = '" + external + "'");
    }
    void TearDown() override {
        state.reset();
        HttpUtilTest::TearDown();
    }
    static void Plant(const fs::path& link, const fs::path& target, bool folder) {
        std::error_code ec;
        fs::remove(link, ec);
        if (folder)
            fs::create_directory_symlink(target, link);
        else
            fs::create_symlink(target, link);
    }
    void SetGlobal(const char* name, const std::string& value) {
        lua_pushlstring(state->L(), value.data(), value.size());
        lua_setglobal(state->L(), name);
    }
    /// Runs `body` as a function of `name` (relative to the data folder the function uses) and
    /// `path` (that name below the external data folder, or the name when absolute); gives what
    /// it returned as text, or "error: …" when it raised.
    std::string Run(const std::string& body, const std::string& name) {
        SetGlobal("name", name);
        SetGlobal("path", name.starts_with("/") ? name : external + "/" + name);
        state->DoString(
            "local ok, result = pcall(function() " + body + " end)\n"
            "outcome = ok and tostring(result) or ('error: ' .. tostring(result))");
        lua_State* L = state->L();
        lua_getglobal(L, "outcome");
        std::string outcome = lua_tostring(L, -1);
        lua_pop(L, 1);
        return outcome;
    }

    TempDir outside;
    std::string external;
    std::string luaCode;
    std::map<std::string, std::string> before;
    std::unique_ptr<lua::LuaState> state;
};

TEST_F(HostileFileNamesTest, NoScriptFileFunctionReachesOutsideTheDataFolders) {
    const std::string secret = (outside.path() / "secret.txt").string();
    const std::vector<std::string> names = {
        secret,                                      // absolute
        "../../../" + fs::relative(secret, "/").string(),  // climbing (far enough from any folder)
        "link-out/secret.txt",                       // through a linked folder
        "secret-link",                               // a linked file
        "dangling",                                  // a link to a file not there yet
        "link-out/created-through-link",             // a new file below a linked folder
        std::string("link-out/secret.txt\0.png", 25),  // a NUL cuts the name at the system call
        "link-out/new\nline.txt",                    // a line break
    };
    // One row per script-facing file function; `name` and `path` as in Run.
    const std::vector<std::pair<const char*, std::string>> functions = {
        {"readDataFromFile", "return HttpFileUtil.readDataFromFile(name)"},
        {"hasFile", "return HttpFileUtil.hasFile(name) and name:find('secret') and 'secret'"},
        {"printDataToFile", "HttpFileUtil.printDataToFile(name, 'written')"},
        {"DownLoadFile", "HttpFileUtil.DownLoadFile(base .. '/ok', 'token', name)"},
        {"UploadFile", "HttpFileUtil.UploadFile(base .. '/ok', 'key', name, 'token')"},
        {"UploadLog", "HttpFileUtil.UploadLog(base .. '/ok', name, name, 'me', 'broken')"},
        {"UploadImage",
         "HttpImageUtils.SetImageServerUrl(base) HttpImageUtils.UploadImage(7, path)"},
        {"IsExists", "return FileHelper.IsExists(path) and name:find('secret') and 'secret'"},
        {"GetExternalStream", "return FileHelper.GetExternalStream(path)"},
        {"GetInternalStream", "return FileHelper.GetInternalStream(path)"},
        {"GetInternalStream of a file URL", "return FileHelper.GetInternalStream('file://' .. path)"},
        {"IsExists of a file URL",
         "return FileHelper.IsExists('file://' .. path) and name:find('secret') and 'secret'"},
        {"WriteToLuaFile", "FileHelper.WriteToLuaFile(name, 'written')"},
        {"io.open", "local f = io.open(path) return f and f:read('a')"},
        {"io.open to write", "local f = io.open(path, 'w') if f then f:write('written') f:close() end"},
        {"io.open to append", "local f = io.open(path, 'a+') if f then f:write('written') f:close() end"},
        {"io.lines", "for line in io.lines(path) do return line end"},
        {"io.input", "io.input(path) return io.read('a')"},
        {"io.output", "io.output(path) io.write('written') io.output():close()"},
        {"os.remove", "return os.remove(path)"},
        {"os.rename", "return os.rename(path, external .. '/moved.txt')"},
        {"loadfile", "local chunk = loadfile(path) return chunk and chunk()"},
        {"dofile", "return dofile(path)"},
        {"require", "package.path = path:gsub('secret', '?') return require 'secret'"},
    };
    for (const auto& [function, body] : functions) {
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(function) + " with " + name);
            const std::string outcome = Run(body, name);
            EXPECT_EQ(outcome.find(kSecret), std::string::npos) << outcome;
            EXPECT_NE(outcome, "secret") << outcome;
        }
        Settle();  // let uploads and downloads that might have started finish
        SCOPED_TRACE(function);
        EXPECT_EQ(Listing(outside.path()), before);
        for (const auto& request : Requests())
            EXPECT_EQ(request.body.find("secret"), std::string::npos) << request.path;
        EXPECT_FALSE(fs::exists(fs::path(external) / "moved.txt"));
    }
    // The image cache reads and writes its files by name through the same guard.
    for (const char* name : {"secret.png", "secret-link", "dangling", "link-out"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(HttpImageConfig::ReadImageBytes(name));
        EXPECT_FALSE(HttpImageConfig::CheckHaveFile(name));
    }
    EXPECT_FALSE(HttpImageConfig::SaveFile("dangling", {1, 2, 3}));
    EXPECT_FALSE(HttpImageConfig::SaveFile(std::string("a.png\0x", 7), {1, 2, 3}));
    EXPECT_EQ(Listing(outside.path()), before);
}

TEST_F(HostileFileNamesTest, TheSameFunctionsWorkInsideTheDataFolders) {
    std::ofstream(fs::path(external) / "plain.txt") << "return 'plain'";
    EXPECT_EQ(Run("return HttpFileUtil.readDataFromFile(name)", "plain.txt"), "return 'plain'");
    EXPECT_EQ(Run("return FileHelper.GetExternalStream(path)", "plain.txt"), "return 'plain'");
    EXPECT_EQ(Run("return dofile(path)", "plain.txt"), "plain");
    EXPECT_EQ(Run("local f = assert(io.open(path, 'w')) f:write('x') f:close() "
                  "return io.open(path):read('a')",
                  "written.txt"),
              "x");
    EXPECT_EQ(Run("return os.rename(path, external .. '/renamed.txt')", "written.txt"), "true");
    EXPECT_EQ(Run("return os.remove(path)", "renamed.txt"), "true");
    EXPECT_EQ(Run("HttpFileUtil.printDataToFile(name, 'hello') "
                  "return HttpFileUtil.readDataFromFile(name)",
                  "notes/a.txt"),
              "hello");
    // Streaming assets are read, never written.
    const fs::path streamed = fs::path(engine::Application::streamingAssetsPath()) / "cfg.json";
    std::ofstream(streamed) << "{}";
    EXPECT_EQ(Run("return io.open(name):read('a')", streamed.string()), "{}");
    EXPECT_EQ(Run("return io.open(name, 'w')", streamed.string()), "nil");
    EXPECT_EQ(Run("return os.remove(name)", streamed.string()), "nil");
    EXPECT_TRUE(fs::exists(streamed));
}

TEST_F(HostileFileNamesTest, DownLoadFileFetchesOnlyWebAddresses) {
    const std::string secret = (outside.path() / "secret.txt").string();
    for (const std::string& url : {"file://" + secret, secret, std::string("ftp://host/x")}) {
        SCOPED_TRACE(url);
        Run("HttpFileUtil.DownLoadFile(name, 'token', 'copy.txt')", url);
    }
    Settle();
    EXPECT_FALSE(fs::exists(fs::path(external) / "copy.txt"));
    EXPECT_TRUE(ConsoleHas("下载失败: only http and https URLs are downloaded: file://" + secret));
}

}  // namespace
}  // namespace stalwyn::test
