#pragma once
// Shared pieces of the script-library tests: the external data folder made fresh per test (the
// data folders are fixed at first use, so a test program run as one process keeps one), a logger
// that keeps error lines, and a Lua state carrying the whole script surface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "core/paths/Config.h"
#include "core/log/Log.h"
#include "platform/text/Format.h"
#include "client/ScriptSurface.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {

class LogLines : public ILogger {
public:
    void LogInfo(const text::DateTime&, std::string_view, std::string_view) override {}
    void LogWarning(const text::DateTime&, std::string_view tag, std::string_view message) override {
        warnings.push_back(std::string(tag) + ": " + std::string(message));
    }
    void LogError(const text::DateTime&, std::string_view tag, std::string_view message) override {
        errors.push_back(std::string(tag) + ": " + std::string(message));
    }
    void LogErrorFormat(const text::DateTime&, std::string_view tag, std::string_view format,
                        std::span<const text::FormatArg> args) override {
        errors.push_back(std::string(tag) + ": " + text::Format(format, args));
    }
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
};

class LibsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        external = Config::ExternalPath();
        std::filesystem::remove_all(external);
        std::filesystem::create_directories(external);
        logs = Log::OpenLogger<LogLines>();
    }
    void TearDown() override {
        state.reset();
        Log::CloseAll();
        std::error_code ec;
        std::filesystem::remove_all(external, ec);
        EngineTest::TearDown();
    }

    /// The process's Lua state: the live one when another owner (the Lua host) keeps one, else
    /// one of this test's own. Either way it carries the whole surface.
    lua::LuaState& Lua() {
        RegisterScriptSurface();
        if (lua::LuaState* live = lua::LuaState::Current()) return *live;
        state = std::make_unique<lua::LuaState>();
        return *state;
    }
    /// Runs a chunk; fails the test with the error when it raises one.
    void Run(const std::string& code) {
        try {
            Lua().DoString(code, "=script");
        } catch (const lua::LuaException& e) {
            ADD_FAILURE() << e.what();
        }
    }
    /// Runs a chunk that must fail; its error message.
    std::string Error(const std::string& code) {
        try {
            Lua().DoString(code, "=script");
        } catch (const lua::LuaException& e) {
            return e.message();
        }
        ADD_FAILURE() << "no error from: " << code;
        return {};
    }
    std::string GlobalString(const char* name) {
        lua_State* L = Lua().L();
        lua_getglobal(L, name);
        size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        std::string out = s ? std::string(s, n) : "<nil>";
        lua_pop(L, 1);
        return out;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static void WriteFile(const std::filesystem::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    }

    std::string external;
    std::shared_ptr<LogLines> logs;
    std::unique_ptr<lua::LuaState> state;
};

}  // namespace stalwyn::test
