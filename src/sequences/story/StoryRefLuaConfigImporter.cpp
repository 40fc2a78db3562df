#include "sequences/story/StoryRefLuaConfigImporter.h"

#include <lua.hpp>

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>

#include "assets/package/ResourceLoader.h"
#include "core/paths/PathTool.h"
#include "platform/device/Application.h"
#include "platform/device/ConfinedPath.h"
#include "platform/lua/CountedPatterns.h"
#include "platform/lua/ProtectedCall.h"
#include "platform/pkg/handles/AssetHandle.h"
#include "platform/pkg/handles/TextAsset.h"
#include "platform/reflect/ContentPath.h"
#include "sequences/story/StoryRef.h"

namespace stalwyn {

namespace {

constexpr const char* kLoadedKey = "stalwyn.story.loaded";
constexpr int kHookStep = 1000;
constexpr uint32_t kChargesPerClock = 16;
constexpr size_t kBytesPerClock = size_t(1) << 20;
constexpr const char* kPrelude =
    "local cfgText = require'cfg_text_zh'; function __ (key) return cfgText[key] or key end";

// Everything one read needs from inside the state: the allocator's account, the instruction
// count and the module loader's folder. It is the allocator's user data, so every C function of
// the state finds it. C functions that may raise keep their own locals trivial (a Lua error
// jumps over them) and leave texts here.
struct Session final : lua::StepBudget {
    std::string folder;
    std::string packageFolder;
    size_t moduleBytes = 0;
    size_t used = 0;
    size_t memoryLimit = 0;
    bool memoryExceeded = false;
    uint64_t instructions = 0;
    uint64_t instructionLimit = 0;
    bool instructionsExceeded = false;
    // The processor time the read may take, a bound on work the count misses (a single
    // instruction or library call can take long on long texts and tables).
    std::chrono::nanoseconds timeLimit{0};
    std::chrono::nanoseconds started{0};
    bool timeExceeded = false;
    bool timing = false;  // while the configuration's code runs
    uint32_t chargesSinceClock = 0;
    size_t bytesSinceClock = 0;
    std::string moduleText;
    std::string problem;

    bool Spend(lua_State* L, uint64_t steps) override;
    /// Whether the time is up, checked now.
    bool OutOfTime();
};

std::chrono::nanoseconds ThreadTime() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

void CountHook(lua_State* L, lua_Debug* ar);

// Charges the count hook's and the pattern matcher's steps; the clock is read every few
// thousand instructions, and every megabyte the script allocates (what few instructions can make
// a library call do shows in what it allocates).
bool Session::OutOfTime() {
    chargesSinceClock = 0;
    bytesSinceClock = 0;
    if (timing && !timeExceeded && ThreadTime() - started > timeLimit) timeExceeded = true;
    return timeExceeded;
}

bool Session::Spend(lua_State* L, uint64_t steps) {
    instructions += steps;
    if (instructions > instructionLimit) instructionsExceeded = true;
    if (!instructionsExceeded && ++chargesSinceClock >= kChargesPerClock) OutOfTime();
    if (!instructionsExceeded && !timeExceeded) return true;
    // From now on every instruction raises, so a pcall in the script cannot swallow the stop.
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    return false;
}

void* Allocate(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto* session = static_cast<Session*>(ud);
    const size_t old = ptr != nullptr ? osize : 0;
    if (nsize == 0) {
        session->used -= old;
        std::free(ptr);
        return nullptr;
    }
    if (nsize > old && nsize - old > session->memoryLimit - std::min(session->used, session->memoryLimit)) {
        session->memoryExceeded = true;
        return nullptr;
    }
    if (nsize > old && (session->bytesSinceClock += nsize - old) >= kBytesPerClock && session->OutOfTime())
        return nullptr;
    void* block = std::realloc(ptr, nsize);
    if (block == nullptr) return nullptr;
    session->used = session->used - old + nsize;
    return block;
}

Session& SessionOf(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<Session*>(ud);
}

void CountHook(lua_State* L, lua_Debug* /*ar*/) {
    Session& session = SessionOf(L);
    if (!session.instructionsExceeded && !session.timeExceeded && session.Spend(L, kHookStep)) return;
    lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    luaL_error(L, "instruction limit reached");
}

std::string ReadModuleText(std::string_view moduleName, const std::string& folder, size_t maxBytes) {
    if (folder.empty()) throw StoryConfigError("the configuration folder is not set");
    std::string problem;
    auto text = engine::ConfinedPath::ReadRegularFileBeneath(folder, std::string(moduleName) + ".lua", &problem, maxBytes);
    if (!text) throw StoryConfigError(std::string(moduleName) + ".lua: " + problem);
    return std::move(*text);
}

bool ReadModule(Session& session, const char* name) noexcept {
    try {
        session.moduleText = session.packageFolder.empty()
                                 ? ReadModuleText(name, session.folder, session.moduleBytes)
                                 : StoryRefLuaConfigImporter::LoadPackageLua(name, session.packageFolder,
                                                                              session.moduleBytes);
        return true;
    } catch (const std::exception& e) {
        session.problem = e.what();
    } catch (...) {
        session.problem = "unreadable";
    }
    return false;
}

int Require(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    lua_getfield(L, LUA_REGISTRYINDEX, kLoadedKey);
    if (lua_getfield(L, 2, name) != LUA_TNIL) return 1;
    lua_pop(L, 1);
    Session& session = SessionOf(L);
    // Reading the file or the package is the client's work, not the configuration's: it does not
    // count toward the processor time.
    const auto reading = ThreadTime();
    const bool read = ReadModule(session, name);
    session.started += ThreadTime() - reading;
    if (!read) {
        lua_pushfstring(L, "module '%s' not found: %s", name, session.problem.c_str());
        return lua_error(L);
    }
    const char* chunkName = lua_pushfstring(L, "=%s", name);
    const int status = luaL_loadbufferx(L, session.moduleText.data(), session.moduleText.size(), chunkName, "t");
    if (status != LUA_OK) return lua_error(L);
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    lua_pushvalue(L, -1);
    lua_setfield(L, 2, name);
    return 1;
}

// Finalizers run with the hooks off (during collection and at the close), where the count hook
// could not stop an endless one, so no table may take a metatable that has one.
int SetMetatable(lua_State* L) {
    if (lua_type(L, 2) == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "finalizers (__gc) are not allowed in configurations");
        lua_pop(L, 1);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// The libraries a configuration table needs, and nothing that reaches files, processes, code
// loading or the insides of functions.
int OpenLibraries(lua_State* L) {
    static constexpr luaL_Reg kLibraries[] = {{LUA_GNAME, luaopen_base},     {LUA_TABLIBNAME, luaopen_table},
                                              {LUA_STRLIBNAME, luaopen_string}, {LUA_MATHLIBNAME, luaopen_math},
                                              {LUA_UTF8LIBNAME, luaopen_utf8},  {LUA_COLIBNAME, luaopen_coroutine}};
    for (const auto& library : kLibraries) {
        luaL_requiref(L, library.name, library.func, 1);
        lua_pop(L, 1);
    }
    for (const char* name : {"dofile", "loadfile", "load", "print", "collectgarbage"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
    lua_getglobal(L, "setmetatable");
    lua_pushcclosure(L, SetMetatable, 1);
    lua_setglobal(L, "setmetatable");
    lua_getglobal(L, LUA_STRLIBNAME);
    lua_pushnil(L);
    lua_setfield(L, -2, "dump");
    lua_pop(L, 1);
    lua::InstallCountedPatterns(L, SessionOf(L));
    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kLoadedKey);
    lua_pushcfunction(L, Require);
    lua_setglobal(L, "require");
    return 0;
}

struct StateCloser {
    void operator()(lua_State* L) const { lua_close(L); }
};

std::string Describe(std::string_view name) { return "story config '" + std::string(name) + "'"; }

// Runs `function` (on top of the stack) protected, turning a broken limit or an error into the
// read's error.
void Run(lua_State* L, Session& session, std::string_view name) {
    try {
        lua::ProtectedCall(L, 0, 0);
    } catch (const lua::LuaException& e) {
        if (session.memoryExceeded)
            throw StoryConfigError(Describe(name) + " needs more than " + std::to_string(session.memoryLimit) +
                                   " bytes of memory");
        if (session.instructionsExceeded)
            throw StoryConfigError(Describe(name) + " ran past its limit of " +
                                   std::to_string(session.instructionLimit) + " instructions");
        if (session.timeExceeded)
            throw StoryConfigError(Describe(name) + " ran past its limit of " +
                                   std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                      session.timeLimit)
                                                      .count()) +
                                   " ms of processor time");
        throw StoryConfigError(Describe(name) + ": " + e.message());
    }
}

void RunChunk(lua_State* L, Session& session, std::string_view name, const std::string& code) {
    if (luaL_loadbufferx(L, code.data(), code.size(), "=chunk", "t") != LUA_OK) {
        std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "cannot load";
        lua_pop(L, 1);
        if (session.memoryExceeded) message = "out of memory";
        throw StoryConfigError(Describe(name) + ": " + message);
    }
    Run(L, session, name);
}

}  // namespace

std::optional<int64_t> LuaConfigRecord::Integer(const char* field) const {
    lua_pushstring(L_, field);
    lua_rawget(L_, index_);
    int isInteger = 0;
    const lua_Integer value = lua_type(L_, -1) == LUA_TNUMBER ? lua_tointegerx(L_, -1, &isInteger) : 0;
    lua_pop(L_, 1);
    if (!isInteger) return std::nullopt;
    return static_cast<int64_t>(value);
}

std::optional<double> LuaConfigRecord::Number(const char* field) const {
    lua_pushstring(L_, field);
    lua_rawget(L_, index_);
    std::optional<double> out;
    if (lua_type(L_, -1) == LUA_TNUMBER) out = lua_tonumber(L_, -1);
    lua_pop(L_, 1);
    return out;
}

std::optional<std::string> LuaConfigRecord::Text(const char* field) const {
    lua_pushstring(L_, field);
    lua_rawget(L_, index_);
    std::optional<std::string> out;
    if (lua_type(L_, -1) == LUA_TSTRING) {
        size_t length = 0;
        const char* text = lua_tolstring(L_, -1, &length);
        out.emplace(text, length);
    }
    lua_pop(L_, 1);
    return out;
}

std::optional<bool> LuaConfigRecord::Bool(const char* field) const {
    lua_pushstring(L_, field);
    lua_rawget(L_, index_);
    std::optional<bool> out;
    if (lua_type(L_, -1) == LUA_TBOOLEAN) out = lua_toboolean(L_, -1) != 0;
    lua_pop(L_, 1);
    return out;
}

void ReadConfigRecord(const LuaConfigRecord& record, TimeLineSubtitleInfo& out) {
    const auto id = record.Integer("id");
    if (id && *id >= std::numeric_limits<int32_t>::min() && *id <= std::numeric_limits<int32_t>::max())
        out.id = static_cast<int32_t>(*id);
    out.speaker = record.Text("speaker").value_or("");
    out.content = record.Text("content").value_or("");
}

std::string StoryRefLuaConfigImporter::DefaultConfigFolder() {
    const std::string data = engine::Application::dataPath();
    if (data.empty()) return {};
    try {
        return PathTool::PathCombine(data, "../luacode/app/config/config");
    } catch (const std::out_of_range&) {
        return {};
    }
}

std::string StoryRefLuaConfigImporter::LoadLua(std::string_view moduleName, const std::string& configFolder) {
    return ReadModuleText(moduleName, configFolder, Limits{}.moduleBytes);
}

std::string StoryRefLuaConfigImporter::LoadPackageLua(std::string_view moduleName, const std::string& packageFolder,
                                                      size_t maxBytes) {
    const std::string file = std::string(moduleName) + ".lua";
    if (packageFolder.empty()) throw StoryConfigError("the configuration folder is not set");
    // The same guard as for the working copy: a name that spells its way out of the folder
    // never becomes a location.
    if (engine::ConfinedPath::NameProblem(moduleName) || !engine::ConfinedPath::StaysInsideLexically(file))
        throw StoryConfigError(file + ": outside the content folder");
    std::string location = packageFolder;
    if (location.back() != '/') location += '/';
    for (char ch : moduleName) location += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    if (reflect::ContentPath::Problem(location)) throw StoryConfigError(file + ": outside the content folder");
    const auto handle = ResourceLoader::LoadAssetSync(location);
    const auto asset = handle && handle->IsValid() ? handle->GetAssetObject<pkg::TextAsset>() : nullptr;
    if (!asset) {
        const std::string error = handle ? handle->LastError() : "no asset package";
        const std::string reason = error.empty() ? "not a text" : error;
        throw StoryConfigError(file + ": not found in the package (" + location + "): " + reason);
    }
    // The text is copied out; the handle goes with this scope and the asset with it.
    std::string text = asset->text();
    if (text.size() > maxBytes) throw StoryConfigError(file + ": larger than " + std::to_string(maxBytes) + " bytes");
    return text;
}

void StoryRefLuaConfigImporter::ReadConfig(std::string_view name, const Limits& limits, const RecordReader& reader) {
    Session session;
    session.packageFolder = limits.packageFolder;
    if (session.packageFolder.empty())
        session.folder = limits.configFolder.empty() ? DefaultConfigFolder() : limits.configFolder;
    session.moduleBytes = limits.moduleBytes;
    session.memoryLimit = limits.memoryBytes;
    session.instructionLimit = limits.instructions;
    session.timeLimit = limits.processorTime;
    session.started = ThreadTime();
    session.timing = true;

    std::unique_ptr<lua_State, StateCloser> state(lua_newstate(Allocate, &session));
    if (!state) throw StoryConfigError(Describe(name) + ": cannot create a Lua state within its memory limit");
    lua_State* L = state.get();
    lua_pushcfunction(L, OpenLibraries);
    Run(L, session, name);
    lua_sethook(L, CountHook, LUA_MASKCOUNT, kHookStep);

    RunChunk(L, session, name, kPrelude);
    RunChunk(L, session, name, "cfgInfos = require'" + std::string(name) + "'");

    // Reading below runs no Lua code (raw reads only) and must not raise: the hook goes and the
    // allocator gets room for the few field names it pushes.
    // Collection stops too: it would run the script's finalizers.
    lua_sethook(L, nullptr, 0, 0);
    session.timing = false;
    lua_gc(L, LUA_GCSTOP);
    session.memoryLimit = std::max(session.memoryLimit, session.used) + (size_t(1) << 20);
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushliteral(L, "cfgInfos");
    lua_rawget(L, -2);
    if (lua_type(L, -1) != LUA_TTABLE) throw StoryConfigError("sceneConfig Is Not Get");
    const int table = lua_gettop(L);
    lua_pushnil(L);
    while (lua_next(L, table) != 0) {
        int isInteger = 0;
        const lua_Integer key = lua_type(L, -2) == LUA_TNUMBER ? lua_tointegerx(L, -2, &isInteger) : 0;
        if (isInteger && key >= std::numeric_limits<int32_t>::min() && key <= std::numeric_limits<int32_t>::max() &&
            lua_type(L, -1) == LUA_TTABLE) {
            reader(static_cast<int32_t>(key), LuaConfigRecord(L, lua_gettop(L)));
        }
        lua_pop(L, 1);
    }
}

}  // namespace stalwyn
