// The story configuration importer over real files: the records it reads, and what it refuses
// from a configuration that breaks out of its state or its limits.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/device/Application.h"
#include "platform/lua/LuaState.h"
#include "sequences/story/StoryRef.h"
#include "sequences/story/StoryRefLuaConfigImporter.h"
#include "support/EngineFixture.h"

namespace stalwyn::test {
namespace {

// Writes Lua configuration modules into a temporary data folder and reads them back through the
// importer as subtitle records. Most tests store a script, import it by module name and check
// either the resulting table or the error text. The scripts that must fail run under tight limits
// for instructions, memory or processor time, or reach for globals and files they may not have. A
// separate Lua state stands for the running game and shows that nothing leaks into it.
class StoryConfigImporterTest : public EngineTest {
protected:
    // The base setup runs first because the folder is derived from its data root. The text module
    // written here backs the __ lookup: 'hero' gives 'Hero', and 'line' gives 'A line'.
    void SetUp() override {
        EngineTest::SetUp();
        folder_ = dataRoot_ / "luacode" / "app" / "config" / "config";
        std::filesystem::create_directories(folder_);
        Write("cfg_text_zh", "return { hero = 'Hero', line = 'A line' }");
    }

    // Binary mode keeps the bytes unchanged, which the precompiled chunk needs. The stream is a
    // temporary, closed at the end of the statement, so the file is complete before an import
    // reads it.
    void Write(const std::string& module, const std::string& text) {
        std::ofstream(folder_ / (module + ".lua"), std::ios::binary) << text;
    }

    /// Reads `script` as the configuration "cfg_case" and answers the error text, "" on success.
    std::string ErrorOf(const std::string& script, StoryRefLuaConfigImporter::Limits limits = {}) {
        // Each call overwrites the same module, and the last script stays on disk for later reads.
        // Only StoryConfigError is caught; another exception type would fail the test instead of
        // passing as a refusal.
        Write("cfg_case", script);
        try {
            StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>("cfg_case", limits);
        } catch (const StoryConfigError& e) {
            return e.what();
        }
        return "";
    }

    std::filesystem::path folder_;
};

// Three of the six entries survive: 12, 3 and -4. A string key, a value that is not a table and
// the fractional key 7.5 are skipped without an error.
TEST_F(StoryConfigImporterTest, RecordsByIntegerKeyWithTheTextLookupOfThePrelude) {
    Write("cfg_parts", "return { tail = ', said twice' }");
    Write("cfg_timeLineSubtitle", R"(
        local parts = require'cfg_parts'
        assert(require'cfg_parts' == parts, 'a module runs once')
        return {
            [12] = { id = 12, speaker = __('hero'), content = __('line') .. parts.tail },
            [3] = { id = 3, speaker = __('nobody'), content = 'plain' },
            [-4] = { id = -4, speaker = 7 },
            named = { id = 5, speaker = 'skipped' },
            [6] = 'not a record',
            [7.5] = { id = 7, speaker = 'skipped' },
        })");
    const auto table = StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>("cfg_timeLineSubtitle");
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(12).id, 12);
    EXPECT_EQ(table.at(12).speaker, "Hero");
    EXPECT_EQ(table.at(12).content, "A line, said twice");
    EXPECT_EQ(table.at(3).speaker, "nobody") << "an unknown text key answers itself";
    EXPECT_EQ(table.at(-4).id, -4);
    EXPECT_EQ(table.at(-4).speaker, "") << "a number is not a text";
    // LoadLua answers the source text of the module and does not run it.
    EXPECT_EQ(StoryRefLuaConfigImporter::LoadLua("cfg_parts", folder_.string()), "return { tail = ', said twice' }");
}

TEST_F(StoryConfigImporterTest, HostileOrBrokenConfigsAreRefusedWithAClearError) {
    // The target lies in the data root but above the configuration folder, so both the climbing
    // path and the link inside the folder lead out of what modules may read.
    const std::filesystem::path outside = dataRoot_ / "secret.lua";
    std::ofstream(outside) << "return { [1] = { id = 1, content = 'secret' } }";
    std::filesystem::create_symlink(outside, folder_ / "linked.lua");
    // Starts with the signature of a precompiled Lua chunk. The explicit length of 6 keeps the
    // final zero byte, which would otherwise end the string early.
    Write("binary", std::string("\x1bLua\x54\x00", 6));

    StoryRefLuaConfigImporter::Limits small;
    // 4 << 20 is 4194304, the number the error text below repeats.
    small.memoryBytes = size_t(4) << 20;
    StoryRefLuaConfigImporter::Limits shortRun;
    shortRun.instructions = 2'000'000;
    // Work the instruction count does not see: one library call after the other over a long text.
    StoryRefLuaConfigImporter::Limits shortTime;
    // The instruction limit is set out of reach and memory has room for the 16 MiB strings the
    // script builds from its 1 MiB text, so the processor time of 20 ms is what stops it.
    shortTime.instructions = uint64_t(1) << 50;
    shortTime.memoryBytes = size_t(64) << 20;
    shortTime.processorTime = std::chrono::milliseconds(20);
    struct Case {
        const char* what;
        std::string script;
        StoryRefLuaConfigImporter::Limits limits;
        const char* error;
    };
    // The scripts that wrap their work in pcall check that a script cannot catch the stop and
    // carry on. Cases with empty braces run under the default limits, and their refusal comes from
    // the rule they break.
    const Case cases[] = {
        {"endless loop", "while true do end", shortRun, "ran past its limit of 2000000 instructions"},
        {"loop that swallows the stop", "while true do pcall(function() while true do end end) end", shortRun,
         "ran past its limit"},
        {"loop in a coroutine", "coroutine.wrap(function() while true do end end)()", shortRun, "ran past its limit"},
        {"backtracking pattern", "return { [1] = { content = string.find(('a'):rep(5000), ('a*'):rep(40) .. 'b') } }",
         shortRun, "ran past its limit of 2000000 instructions"},
        {"backtracking pattern that swallows the stop",
         "while true do pcall(string.gsub, ('a'):rep(5000), ('a*'):rep(40) .. 'b', '') end", shortRun,
         "ran past its limit of 2000000 instructions"},
        {"backtracking method", "local s = ('a'):rep(5000) return s:match(('a*'):rep(40) .. 'b')", shortRun,
         "ran past its limit"},
        {"long work in few instructions", "local s = ('x'):rep(1 << 20) while true do local t = s:rep(16) end",
         shortTime, "ran past its limit of 20 ms of processor time"},
        {"huge table", "local t = {} for i = 1, 1e9 do t[i] = { i } end return t", small,
         "needs more than 4194304 bytes of memory"},
        {"huge text", "return { [1] = { content = string.rep('x', 1 << 30) } }", small, "bytes of memory"},
        {"process", "os.execute('touch pwned') return {}", {}, "global 'os'"},
        {"file", "io.open('x', 'w') return {}", {}, "global 'io'"},
        {"native library", "package.loadlib('libc.so.6', 'system') return {}", {}, "global 'package'"},
        {"inspection", "debug.getregistry() return {}", {}, "global 'debug'"},
        {"code loading", "return load('return {}')()", {}, "global 'load'"},
        {"file loading", "return dofile('/etc/hostname')", {}, "global 'dofile'"},
        {"climbing module", "return require'../../../../secret'", {}, "outside the content folder"},
        {"absolute module", "return require'/etc/hostname'", {}, "outside the content folder"},
        {"linked module", "return require'linked'", {}, "outside the content folder"},
        {"missing module", "return require'cfg_none'", {}, "cfg_none.lua: not found"},
        {"precompiled module", "return require'binary'", {}, "binary chunk"},
        {"finalizer", "setmetatable({}, { __gc = function() while true do end end }) return {}", {},
         "finalizers (__gc) are not allowed"},
        {"raised error", "error('broken config')", {}, "broken config"},
        {"no table", "return nil", {}, "sceneConfig Is Not Get"},
        {"a number for the table", "return 5", {}, "sceneConfig Is Not Get"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf(c.script, c.limits);
        // The expected text is a fragment of the message. A script that succeeds answers an empty
        // error, which contains none of the fragments, so it fails here too.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // A relative path in a shell command would resolve against the working directory, so the
    // marker file is looked for there as well as in the data root.
    EXPECT_FALSE(std::filesystem::exists(dataRoot_ / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / "pwned"));
}

// The script sets a global of the same name as the game's, and its record reads a field through a
// metatable. Ordinary metatables therefore work, while the global stays in the importer's own
// state.
TEST_F(StoryConfigImporterTest, TheGameStateIsUntouchedByAConfigOrItsFailure) {
    lua::LuaState game;
    game.DoString("marker = 'game'");
    const std::string error = ErrorOf(R"(
        marker = 'config'
        local kept = setmetatable({}, { __index = { content = 'kept' } })
        return { [1] = { id = 1, content = kept.content } })");
    EXPECT_EQ(error, "");
    // The global is assigned before the endless loop, so it exists by the time the instruction
    // limit ends the run. This covers the failing path as well as the successful one.
    Write("cfg_loop", "leaked = true while true do end");
    StoryRefLuaConfigImporter::Limits limits;
    limits.instructions = 100'000;
    EXPECT_THROW(StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>("cfg_loop", limits), StoryConfigError);
    // Checks the game's own marker, then that neither the prelude's names nor the failed script's
    // global appeared in its state.
    game.DoString("assert(marker == 'game') assert(__ == nil) assert(cfgInfos == nil) assert(leaked == nil)");
    // The module left by ErrorOf is still on disk, and reading it again shows that a stopped
    // import does not spoil the next one.
    EXPECT_EQ(StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>("cfg_case").at(1).content, "kept");
}

// An empty data path must give an empty folder and an error, not a path relative to the working
// directory.
TEST_F(StoryConfigImporterTest, WithoutADataFolderThereIsNoConfigFolder) {
    engine::Application::SetDataPath("");
    EXPECT_EQ(StoryRefLuaConfigImporter::DefaultConfigFolder(), "");
    EXPECT_THROW(StoryRefLuaConfigImporter::GetLuaConfig<TimeLineSubtitleInfo>("cfg_timeLineSubtitle"),
                 StoryConfigError);
}

}  // namespace
}  // namespace stalwyn::test
