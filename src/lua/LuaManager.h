#pragma once
// The host of the one Lua environment: creates it, installs the module loader over the asset
// packages, runs "luamain", binds the host callback set by name and raises it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/MathTypes.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaState.h"

namespace stalwyn {

class LuaManager {
public:
    static void Init();
    /// Init with a script file in place of "luamain": the same environment and module loader, then
    /// the file runs as the entry module and its globals become the host callback set. A script
    /// error throws LuaException with the traceback.
    static void InitWithEntryFile(const std::string& path);
    static lua::LuaState* LuaEnv() { return luaEnv.get(); }

    static void OnUpdate(float deltaTime);
    static void OnLateUpdate();
    static void OnDestroy();
    /// The client's shutdown: forgets every script slot and closes the Lua environment (after
    /// this, LuaEnv() is null until the next Init).
    static void Shutdown();
    static void onKeyDown(int keyCode);
    static void onKeyUp(int keyCode);
    static void onMouseScroll(float x, float y);
    static void onMouseMove(float x, float y);
    static void onHandleMove(float x, float y);
    static void onCellphoneShake();
    static void OnApplicationQuit();
    static void onApplicationFocus(bool focus);
    static void onApplicationPause(bool pause);
    static void OnScreenOrientation(int orientation);
    static void OnGyro(float x, float y, float z);

    static void LuaGC();
    /// The module loader: the bytes of a module or script text; nullopt lets the other loaders
    /// try (editor mode). A missing asset throws.
    static std::optional<std::vector<uint8_t>> CustomLoaderMethod(const std::string& fileName);
    /// A ".cfg" or ".proto" text through the loader; nullopt when the loader gives nothing.
    static std::optional<std::string> GetLuaFileString(const std::string& path);
    /// debug.traceback() of the running code; "" without an environment.
    static std::string GetLuaStack();
    /// 0 error, 2 warning, 3 plain; other values log nothing.
    static void PrintLuaStack(int logType);
    /// The byte-flip transform, in place; each undoes the other.
    static void Encode(std::vector<uint8_t>& bytes);
    static void Decode(std::vector<uint8_t>& bytes);

    /// Where the loader reads module assets from (the resource facade). Throws when missing.
    using AssetReader = std::vector<uint8_t> (*)(const std::string& key);
    static void SetAssetReader(AssetReader reader);

    /// Slots of the host callback set, filled by Init from the globals of "luamain".
    static lua::LuaFunction luaUpdate, luaLateUpdate, luaOnDestroy, _luaOnKeyDown, _luaOnKeyUp, _luaOnMouseScroll,
        _luaOnMouseMove, _luaOnHandleMove, _luaOnCellphoneShake, _luaOnApplicationQuit, _luaOnApplicationFocus,
        _luaOnApplicationPause, _luaOnScreenOrientation, _luaOnGyro;

private:
    static void CreateEnvironment();
    /// Forgets the host callback set and closes the environment.
    static void CloseEnvironment();
    static void BindHostCallbacks();
    static std::unique_ptr<lua::LuaState> luaEnv;
};

}  // namespace stalwyn
