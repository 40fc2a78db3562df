#pragma once
// Reads the game's Lua configuration tables (subtitles, texts) for the story editor's preview.
//
// The configuration files come from the working copy, or from a folder of the asset packages
// when a read names one, and are run as code, so each read runs
// them in a private Lua state of its own that shares nothing with the game's: it has no io, os,
// package or debug library and no load, loadfile or dofile; `require` reads text modules only
// below the configuration folder, through the confined-path guard; memory is capped by the
// state's allocator, the number of instructions by a count hook (the pattern functions count their
// steps alike) and the processor time by the same hook. In a package folder a module
// m is the asset at <folder> + m lower-cased (the location of the file m.lua there). A configuration that breaks
// a limit, raises an error or reaches for a missing library fails the read with a
// StoryConfigError and leaves nothing behind.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct lua_State;

namespace stalwyn {

struct TimeLineSubtitleInfo;

class StoryConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One record table of a configuration while it is being read; valid only inside the reader.
/// Fields are read raw (no metamethods run) and only when they hold the asked type.
class LuaConfigRecord {
public:
    LuaConfigRecord(lua_State* L, int index) : L_(L), index_(index) {}
    std::optional<int64_t> Integer(const char* field) const;
    std::optional<double> Number(const char* field) const;
    std::optional<std::string> Text(const char* field) const;
    std::optional<bool> Bool(const char* field) const;

private:
    lua_State* L_;
    int index_;
};

/// Fills a subtitle from its record: "id", "speaker", "content".
void ReadConfigRecord(const LuaConfigRecord& record, TimeLineSubtitleInfo& out);

/// What one configuration read may use (a struct of its own, complete before the importer's
/// default arguments name it).
struct StoryConfigLimits {
    /// Where `require` looks; DefaultConfigFolder() when empty.
    std::string configFolder;
    /// A package folder ("assets/res/story/harbor/config/") to read the modules from instead of
    /// the working copy; none when empty.
    std::string packageFolder;
    // What a story's subtitle table and the text table need (tens of thousands of records, a
    // few instructions each), and no more: a configuration that breaks the memory or the
    // instruction limit is refused in tens of milliseconds (a table that grows without end in
    // about 60 ms, an endless loop in about 25 ms of an optimised build).
    size_t memoryBytes = size_t(4) << 20;
    /// Instructions, with the pattern matcher's steps counted as instructions.
    uint64_t instructions = 5'000'000;
    /// Processor time of the reading thread (reading the modules' files aside): the bound on
    /// work the counts cannot see, one instruction or library call going through a long text or
    /// table. Well above what the other limits let a configuration take, so that they are the
    /// ones that refuse whatever they can.
    std::chrono::milliseconds processorTime{1000};
    size_t moduleBytes = size_t(1) << 20;
};

class StoryRefLuaConfigImporter {
public:
    using Limits = StoryConfigLimits;

    /// The application's data folder joined with "../luacode/app/config/config"; empty when the
    /// data folder is not set or has no parent to climb to.
    static std::string DefaultConfigFolder();

    /// The module's text: <folder>/<module>.lua. Throws StoryConfigError with the file system's
    /// reason when it cannot be read or its name leads out of the folder.
    static std::string LoadLua(std::string_view moduleName, const std::string& configFolder = DefaultConfigFolder());
    /// The module's text from the package folder. Throws StoryConfigError when the name leads
    /// out of the folder or the package has no such asset.
    static std::string LoadPackageLua(std::string_view moduleName, const std::string& packageFolder,
                                      size_t maxBytes = Limits{}.moduleBytes);

    /// Runs the configuration script `name` (after the text prelude) and answers its global
    /// "cfgInfos" as records by integer key. Pairs whose key is not an integer or whose value is
    /// not a table are not records and are skipped. Throws StoryConfigError.
    template <class T>
    static std::map<int32_t, T> GetLuaConfig(std::string_view name, const Limits& limits = {}) {
        std::map<int32_t, T> result;
        ReadConfig(name, limits, [&result](int32_t key, const LuaConfigRecord& record) {
            T value{};
            ReadConfigRecord(record, value);
            result.insert_or_assign(key, std::move(value));
        });
        return result;
    }

    using RecordReader = std::function<void(int32_t key, const LuaConfigRecord& record)>;
    static void ReadConfig(std::string_view name, const Limits& limits, const RecordReader& reader);
};

}  // namespace stalwyn
