// FileHelper reached from Lua chunks: streams come back as their bytes or nil, and the Lua file
// writer refuses a script's path that leaves its folder.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "core/files/FileHelper.h"
#include "core/log/ILogger.h"
#include "core/log/Log.h"
#include "core/LuaScript.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

namespace fs = std::filesystem;

// Keeps errors as "tag|message" and drops the time, so that tests can compare the exact text.
class ErrorLines : public ILogger {
public:
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        std::lock_guard lock(mutex);
        lines.push_back(std::string(tag) + "|" + std::string(message));
    }
    std::mutex mutex;
    std::vector<std::string> lines;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class FileHelperLuaTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // OpenLogger returns the registered instance itself, so the fixture can read what
        // FileHelper reports through Log.
        errors_ = Log::OpenLogger<ErrorLines>();
        luaCode_ = dataRoot_ / "luacode";  // beside the application data folder
        fs::create_directories(luaCode_);
        fs::create_directories(dataRoot_ / "data");
        lua_ = std::make_unique<LuaScript>();
    }
    // Undoes SetUp in reverse: the Lua state goes first, then the loggers, and the base fixture
    // last.
    void TearDown() override {
        lua_.reset();
        Log::CloseAll();
        EngineTest::TearDown();
    }
    std::shared_ptr<ErrorLines> errors_;
    fs::path luaCode_;
    std::unique_ptr<LuaScript> lua_;
};

TEST_F(FileHelperLuaTest, WriteToLuaFileWritesInsideItsFolder) {
    lua_->Run("FileHelper.WriteToLuaFile('module.lua', 'return 2')");
    EXPECT_EQ(ReadFile(luaCode_ / "module.lua"), "return 2");
    // An accepted write logs no error, so the refusal test below can take a single line as the
    // sign of a refusal.
    EXPECT_TRUE(errors_->lines.empty());
}

TEST_F(FileHelperLuaTest, WriteToLuaFileRefusesAPathLeavingItsFolder) {
    // One step up from luacode is dataRoot_, so a path followed as given would create
    // dataRoot_/escaped.lua, which is what the next check looks for.
    lua_->Run("FileHelper.WriteToLuaFile('../escaped.lua', 'os.exit()')");
    EXPECT_FALSE(fs::exists(dataRoot_ / "escaped.lua"));
    ASSERT_EQ(errors_->lines.size(), 1u);
    // The message repeats the path as the script wrote it, not in a resolved form.
    EXPECT_EQ(errors_->lines[0],
              "FileHelper|WriteToLuaFile refused a path outside the Lua code folder: "
              "../escaped.lua");
}

TEST_F(FileHelperLuaTest, StreamsAreTheirBytesOrNil) {
    const fs::path file = dataRoot_ / "persistent" / "bytes.bin";
    // The length 3 is needed because a plain C string would end at the zero byte and leave just
    // "a".
    std::ofstream(file, std::ios::binary) << std::string("a\0b", 3);
    // The paths are pasted between single quotes in the chunk, so they must hold no quote or
    // backslash. The nil test is done inside Lua, which lets its result be read back as a bool.
    lua_->Run("exists = FileHelper.IsExists('" + file.string() + "')\n" +
              "missing = FileHelper.IsExists('" + (dataRoot_ / "none").string() + "')\n" +
              "external = FileHelper.GetExternalStream('" + file.string() + "')\n" +
              "none = FileHelper.GetExternalStream('" + (dataRoot_ / "none").string() +
              "') == nil\n" + "internal = FileHelper.GetInternalStream('" + file.string() + "')\n");
    EXPECT_TRUE(lua_->Global<bool>("exists"));
    EXPECT_FALSE(lua_->Global<bool>("missing"));
    // All three bytes must return: a conversion through a C string would cut the Lua string at the
    // zero byte.
    EXPECT_EQ(lua_->Global<std::string>("external"), std::string("a\0b", 3));
    EXPECT_TRUE(lua_->Global<bool>("none"));
    EXPECT_EQ(lua_->Global<std::string>("internal"), std::string("a\0b", 3));
}

TEST_F(FileHelperLuaTest, WrongArgumentTypesNameTheFunction) {
    // Arguments count from 1 as in Lua's own errors, and nil is refused for the content instead of
    // being written as empty text.
    EXPECT_NE(lua_->Error("FileHelper.WriteToLuaFile('x.lua', nil)")
                  .find("bad argument #2 to 'FileHelper.WriteToLuaFile' (string expected, got "
                        "nil)"),
              std::string::npos);
    EXPECT_NE(lua_->Error("FileHelper.IsExists({})")
                  .find("bad argument #1 to 'FileHelper.IsExists' (string expected, got table)"),
              std::string::npos);
}

}  // namespace
}  // namespace stalwyn::test
