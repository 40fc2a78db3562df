// Log reached from Lua chunks: the lines land in an open file logger in their text form.
#include <regex>
#include <string>

#include "core/log/Log.h"
#include "core/LogTestSupport.h"
#include "core/LuaScript.h"
#include "core/log/TextLogger.h"

namespace stalwyn::test {
namespace {

// Adds a Lua state to the log fixture; a test opens the loggers it needs, and TearDown closes them
// after the state is gone.
class LogLuaTest : public LogTest {
protected:
    void SetUp() override {
        LogTest::SetUp();
        lua_ = std::make_unique<LuaScript>();
    }
    void TearDown() override {
        lua_.reset();
        Log::CloseAll();
        LogTest::TearDown();
    }
    std::unique_ptr<LuaScript> lua_;
};

TEST_F(LogLuaTest, ScriptLinesReachTheFileLogger) {
    auto logger = Log::OpenLogger<TextLogger>();
    // The calls cover the kinds of message a script can pass: text, number, boolean, nil and a
    // table with __tostring, as well as formats with and without arguments.
    lua_->Run(R"(
        Log.LogInfo("Script", "plain text")
        Log.LogWarning("Script", 42)
        Log.LogError("Script", true)
        Log.LogInfo("Script", nil)
        Log.LogInfoFormat("Script", "{0} of {1}", 3, "four")
        Log.LogWarningFormat("Script", "{0:F2}", 2.5)
        Log.LogErrorFormat("Script", "no arguments")
        Log.LogInfo("Script", setmetatable({}, {__tostring = function() return "a table" end}))
    )");
    // The file is read next, so the lines must have been written out first.
    logger->WaitUntilWritten();
    const auto lines = Lines(ReadFile(LogFolder() / "applog.txt"));
    const std::string time = kTimePattern;
    // The rows follow the order of the calls in the script. A boolean comes out as "True", not
    // Lua's "true", and nil as empty text.
    const char* expected[][2] = {
        {"Info", "plain text"}, {"Warn", "42"},   {"Erro", "True"},         {"Info", ""},
        {"Info", "3 of four"},  {"Warn", "2.50"}, {"Erro", "no arguments"}, {"Info", "a table"},
    };
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        // The dots in the message are escaped, so "2.50" becomes "2\.50" and matches a real dot
        // instead of any character.
        const std::regex line("\\[" + std::string(expected[i][0]) + "\\]" + time + "  Script  " +
                              std::regex_replace(expected[i][1], std::regex("\\."), "\\."));
        EXPECT_TRUE(std::regex_match(lines[i], line));
    }
}

TEST_F(LogLuaTest, CloseAllFromAScriptClosesTheLoggers) {
    Log::OpenLogger<TextLogger>();
    // The script closes the same loggers that C++ opened, so the lookup afterwards finds none.
    lua_->Run("Log.CloseAll()");
    EXPECT_EQ(Log::GetLogger<TextLogger>(), nullptr);
}

TEST_F(LogLuaTest, BadArgumentsAreScriptErrorsNamingTheFunction) {
    // A nil tag is an error, although a nil message is accepted as empty text in the first test.
    EXPECT_NE(lua_->Error("Log.LogInfo(nil, 'x')")
                  .find("bad argument #1 to 'Log.LogInfo' (string expected, got nil)"),
              std::string::npos);
    // The format must be a string, whereas LogInfo turns a table into text.
    EXPECT_NE(lua_->Error("Log.LogErrorFormat('t', {})")
                  .find("bad argument #2 to 'Log.LogErrorFormat' (string expected, got table)"),
              std::string::npos);
}

}  // namespace
}  // namespace stalwyn::test
