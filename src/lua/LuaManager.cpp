/*
 * Runs the single Lua environment: a fresh state gets the asset searcher, the entry script runs,
 * and the globals it defined become the slots that the raisers call. A raiser whose slot is empty
 * does nothing. A required module goes from AssetSearcher to CustomLoaderMethod, which turns its
 * name into a key and asks the reader given to SetAssetReader. That reader has to be set before
 * Init, because "luamain" itself is loaded this way.
 */
#include "lua/LuaManager.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/paths/Config.h"
#include "core/log/Log.h"
#include "lua/LuaCodeAssetKey.h"
#include "platform/device/ConfinedPath.h"
#include "platform/device/Console.h"
#include "platform/engine/GC.h"
#include "platform/engine/Resources.h"
#include "platform/lua/LuaException.h"

namespace stalwyn {

// Defined ahead of the slots, so at process exit the slots are destroyed first and the state they
// refer to after them.
std::unique_ptr<lua::LuaState> LuaManager::luaEnv;
lua::LuaFunction LuaManager::luaUpdate, LuaManager::luaLateUpdate, LuaManager::luaOnDestroy,
    LuaManager::_luaOnKeyDown, LuaManager::_luaOnKeyUp, LuaManager::_luaOnMouseScroll, LuaManager::_luaOnMouseMove,
    LuaManager::_luaOnHandleMove, LuaManager::_luaOnCellphoneShake, LuaManager::_luaOnApplicationQuit,
    LuaManager::_luaOnApplicationFocus, LuaManager::_luaOnApplicationPause, LuaManager::_luaOnScreenOrientation,
    LuaManager::_luaOnGyro;

namespace {

LuaManager::AssetReader gReader = nullptr;

// Editor mode reads modules from the internal Lua code folder; device builds never are.
constexpr bool kEditorMode = false;

/// Finds a module among the assets. Pushes (loader, chunk name), or a "not found" text, and
/// returns how many values it pushed; on an error pushes its message and returns -1. Every C++
/// object lives in here, so the caller can raise the Lua error without skipping a destructor.
int SearchAssets(lua_State* L, const char* name) {
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = LuaManager::CustomLoaderMethod(name);
    } catch (const std::exception& e) {
        // Lua copies the message here, so it outlives the exception object.
        lua_pushstring(L, e.what());
        return -1;
    }
    if (!bytes) {
        // A lone string tells require that this searcher found nothing; it keeps the text for its
        // final message and tries the next searcher.
        lua_pushfstring(L, "no Lua code asset '%s'", LuaCodeAssetKey::KeyOf(name).c_str());
        return 1;
    }
    // The leading "@" makes Lua treat the chunk name as a file name in error messages and
    // tracebacks: "ui.login.LoginView" becomes "@ui/login/LoginView.lua".
    const std::string chunkName = "@" + LuaCodeAssetKey::PathOf(name);
    // Text only: module assets come from downloads, and crafted bytecode can break the interpreter.
    if (luaL_loadbufferx(L, reinterpret_cast<const char*>(bytes->data()), bytes->size(), chunkName.c_str(), "t") !=
        LUA_OK)
        return -1;
    // The + 1 skips the "@". Require hands this path to the loaded chunk as its second argument,
    // after the module name.
    lua_pushstring(L, chunkName.c_str() + 1);
    return 2;
}

/// package.searchers entry ahead of the file searcher.
int AssetSearcher(lua_State* L) {
    const char* name = luaL_checkstring(L, 1);
    const int pushed = SearchAssets(L, name);
    return pushed < 0 ? lua_error(L) : pushed;
}

void InstallSearcher(lua_State* L) {
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "searchers");
    // Shift entries 2.. up by one and put ours at 2, after the preload searcher.
    const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
    // Runs from the top down so that no entry is overwritten before it has moved: with four
    // searchers, 4 goes to 5, then 3 to 4, then 2 to 3.
    for (lua_Integer i = n; i >= 2; --i) {
        lua_rawgeti(L, -1, i);
        lua_rawseti(L, -2, i + 1);
    }
    lua_pushcfunction(L, AssetSearcher);
    lua_rawseti(L, -2, 2);
    lua_pop(L, 2);
}

// Gives an empty slot when the global is missing or is not a function, so a script may leave out
// callbacks it does not need. The value is pushed only to test its type and popped again, which
// leaves the stack balanced.
lua::LuaFunction ReadSlot(lua::LuaState& env, const char* global) {
    lua::LuaRef ref = env.GetGlobal(global);
    if (!ref.valid()) return {};
    lua_State* L = env.L();
    ref.Push(L);
    const bool isFunction = lua_isfunction(L, -1);
    lua_pop(L, 1);
    return isFunction ? lua::LuaFunction(std::move(ref)) : lua::LuaFunction();
}

}  // namespace

void LuaManager::SetAssetReader(AssetReader reader) { gReader = reader; }

void LuaManager::Init() {
    CreateEnvironment();
    luaEnv->DoString("require 'luamain'", "chunk");
    BindHostCallbacks();
}

void LuaManager::InitWithEntryFile(const std::string& path) {
    CreateEnvironment();
    luaEnv->DoFile(path);
    // Binding has to follow the script, since running it is what defines the globals. If the
    // script throws, this is skipped and the new environment stays open with its slots empty.
    BindHostCallbacks();
}

void LuaManager::CloseEnvironment() {
    // The slots refer to values inside the state, so they are emptied while it is still open. A
    // slot added to the class belongs in this list as well as in BindHostCallbacks.
    for (lua::LuaFunction* slot :
         {&luaUpdate, &luaLateUpdate, &luaOnDestroy, &_luaOnKeyDown, &_luaOnKeyUp, &_luaOnMouseScroll,
          &_luaOnMouseMove, &_luaOnHandleMove, &_luaOnCellphoneShake, &_luaOnApplicationQuit,
          &_luaOnApplicationFocus, &_luaOnApplicationPause, &_luaOnScreenOrientation, &_luaOnGyro})
        *slot = {};
    luaEnv.reset();
}

void LuaManager::CreateEnvironment() {
    Log::LogInfo("LuaManager", "LuaManager.Init");
    // One state at a time: the old one closes before the new one opens.
    CloseEnvironment();
    luaEnv = std::make_unique<lua::LuaState>();
    InstallSearcher(luaEnv->L());
}

// Looks each global up once, by its exact spelling; the capitals differ from name to name, as in
// "onkeydown" and "OnGyro". A script that reassigns such a global later does not change the slot.
void LuaManager::BindHostCallbacks() {
    luaUpdate = ReadSlot(*luaEnv, "update");
    luaLateUpdate = ReadSlot(*luaEnv, "onlateupdate");
    luaOnDestroy = ReadSlot(*luaEnv, "ondestroy");
    _luaOnKeyDown = ReadSlot(*luaEnv, "onkeydown");
    _luaOnMouseScroll = ReadSlot(*luaEnv, "onMouseScroll");
    _luaOnMouseMove = ReadSlot(*luaEnv, "onMouseMove");
    _luaOnHandleMove = ReadSlot(*luaEnv, "onHandleMove");
    _luaOnKeyUp = ReadSlot(*luaEnv, "onkeyup");
    _luaOnCellphoneShake = ReadSlot(*luaEnv, "onCellphoneShake");
    _luaOnApplicationQuit = ReadSlot(*luaEnv, "OnApplicationQuit");
    _luaOnApplicationFocus = ReadSlot(*luaEnv, "onApplicationFocus");
    _luaOnApplicationPause = ReadSlot(*luaEnv, "onApplicationPause");
    _luaOnScreenOrientation = ReadSlot(*luaEnv, "OnScreenOrientation");
    _luaOnGyro = ReadSlot(*luaEnv, "OnGyro");
    Log::LogInfo("LuaManager", "LuaManager.Init finish");
}

void LuaManager::OnUpdate(float deltaTime) {
    if (luaUpdate) luaUpdate.Call(deltaTime);
}

void LuaManager::OnLateUpdate() {
    if (!luaEnv) return;
    // The state is ticked even when the script bound no late-update callback.
    luaEnv->Tick();
    if (luaLateUpdate) luaLateUpdate.Call();
}

// Drops just these three slots. The environment and the input and application slots stay, so
// OnApplicationQuit can still reach the script afterwards.
void LuaManager::OnDestroy() {
    if (luaOnDestroy) luaOnDestroy.Call();
    luaUpdate = {};
    luaLateUpdate = {};
    luaOnDestroy = {};
}

void LuaManager::Shutdown() {
    CloseEnvironment();
    // The reader is forgotten too, so it must be set again before another Init.
    gReader = nullptr;
}

void LuaManager::onKeyDown(int keyCode) {
    if (_luaOnKeyDown) _luaOnKeyDown.Call(keyCode);
}
void LuaManager::onKeyUp(int keyCode) {
    if (_luaOnKeyUp) _luaOnKeyUp.Call(keyCode);
}
void LuaManager::onMouseScroll(float x, float y) {
    if (_luaOnMouseScroll) _luaOnMouseScroll.Call(Vector2(x, y));
}
void LuaManager::onMouseMove(float x, float y) {
    if (_luaOnMouseMove) _luaOnMouseMove.Call(Vector2(x, y));
}
void LuaManager::onHandleMove(float x, float y) {
    // Passes two plain numbers, where the mouse raisers pass one Vector2.
    if (_luaOnHandleMove) _luaOnHandleMove.Call(x, y);
}
void LuaManager::onCellphoneShake() {
    if (_luaOnCellphoneShake) _luaOnCellphoneShake.Call();
}
void LuaManager::OnApplicationQuit() {
    if (_luaOnApplicationQuit) _luaOnApplicationQuit.Call();
}
void LuaManager::onApplicationFocus(bool focus) {
    if (_luaOnApplicationFocus) _luaOnApplicationFocus.Call(focus);
}
void LuaManager::onApplicationPause(bool pause) {
    if (_luaOnApplicationPause) _luaOnApplicationPause.Call(pause);
}
void LuaManager::OnScreenOrientation(int orientation) {
    if (_luaOnScreenOrientation) _luaOnScreenOrientation.Call(orientation);
}
void LuaManager::OnGyro(float x, float y, float z) {
    if (_luaOnGyro) _luaOnGyro.Call(Vector3(x, y, z));
}

void LuaManager::LuaGC() {
    if (!luaEnv) return;
    // Lua collects first, so that references held only by dead Lua values are gone before the
    // engine looks for unused assets.
    luaEnv->FullGC();
    engine::Resources::UnloadUnusedAssets();
    engine::GC::Collect();
    engine::GC::WaitForPendingFinalizers();
}

std::optional<std::vector<uint8_t>> LuaManager::CustomLoaderMethod(const std::string& fileName) {
    if (kEditorMode) {
        const std::filesystem::path file = Config::InternalLuaCodePath() + "/" + LuaCodeAssetKey::PathOf(fileName);
        const std::optional<std::string> bytes = engine::ConfinedPath::ReadRegularFile(file.string());
        if (!bytes) return std::nullopt;
        return std::vector<uint8_t>(bytes->begin(), bytes->end());
    }
    // During a require, SearchAssets catches this and raises it as a Lua error; a direct caller
    // gets the exception itself.
    if (gReader == nullptr) throw std::runtime_error("LuaManager: no asset reader for Lua code");
    return gReader(LuaCodeAssetKey::KeyOf(fileName));
}

std::optional<std::string> LuaManager::GetLuaFileString(const std::string& path) {
    auto bytes = CustomLoaderMethod(path);
    if (!bytes) return std::nullopt;
    // Built from the whole range, so zero bytes inside the text do not cut it short.
    return std::string(bytes->begin(), bytes->end());
}

std::string LuaManager::GetLuaStack() {
    if (!luaEnv) return "";
    lua_State* L = luaEnv->L();
    const int top = lua_gettop(L);
    lua_getglobal(L, "debug");
    if (!lua_istable(L, -1)) {
        lua_settop(L, top);
        return "";
    }
    lua_getfield(L, -1, "traceback");
    std::string text;
    // Called without arguments. If the call fails, text stays empty and the error value is dropped
    // by the settop below.
    if (lua_pcall(L, 0, 1, 0) == LUA_OK) {
        size_t len = 0;
        // This pushes a further string, and s points into it, so the text is copied out before the
        // stack is cut back to top.
        const char* s = luaL_tolstring(L, -1, &len);
        text.assign(s, len);
    }
    lua_settop(L, top);
    return text;
}

void LuaManager::PrintLuaStack(int logType) {
    switch (logType) {
        case 0: engine::Console::LogError(GetLuaStack()); break;
        case 2: engine::Console::LogWarning(GetLuaStack()); break;
        case 3: engine::Console::Log(GetLuaStack()); break;
        default: break;
    }
}

void LuaManager::Encode(std::vector<uint8_t>& bytes) {
    // The operand is widened to int before the flip, so the cast keeps the low byte: 0x0F becomes
    // 0xF0, and a second pass restores 0x0F.
    for (auto& b : bytes) b = static_cast<uint8_t>(~b);
}

void LuaManager::Decode(std::vector<uint8_t>& bytes) { Encode(bytes); }

}  // namespace stalwyn
