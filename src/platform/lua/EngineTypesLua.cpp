/*
 * Puts engine enumerations and services into a Lua state as named tables that scripts use
 * directly. InstallEngineTypes runs once through them: LuaClass and LuaEnum bind most of the
 * tables at compile time, while the key codes are written straight into the class registry. That
 * registry must already exist for the state, since every step looks it up. The small free
 * functions at the top adapt PlayerPrefs calls to the binder, which reports bad arguments as Lua
 * errors naming the member.
 */
#include "platform/lua/EngineTypesLua.h"

#include "platform/device/Application.h"
#include "platform/device/Input.h"
#include "platform/engine/Node.h"
#include "platform/device/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using engine::PlayerPrefs;

// The binder takes exact function pointers, and a pointer's type carries no default argument, so
// each argument count gets a wrapper of its own.
int GetInt(const std::string& key) { return PlayerPrefs::GetInt(key); }
int GetIntOr(const std::string& key, int fallback) { return PlayerPrefs::GetInt(key, fallback); }
float GetFloat(const std::string& key) { return PlayerPrefs::GetFloat(key); }
float GetFloatOr(const std::string& key, float fallback) { return PlayerPrefs::GetFloat(key, fallback); }
std::string GetString(const std::string& key) { return PlayerPrefs::GetString(key); }
std::string GetStringOr(const std::string& key, const std::string& fallback) {
    return PlayerPrefs::GetString(key, fallback);
}
// Saving reports failure on the engine console; the scripts' call has no result.
void Save() { PlayerPrefs::Save(); }

void InstallKeyCode(lua_State* L) {
    auto& registry = LuaClassRegistry::Of(L);
    LuaClassMeta& cls = registry.Class("KeyCode");
#define STALWYN_KEY_VALUE(name, value) \
    lua_pushinteger(L, value);         \
    registry.AddValue(cls, #name);
    // Runs the macro for each entry of the key list: it pushes the value, and AddValue pops it
    // under the entry's name. AddValue works on the registry's own stack, so L must be that state
    // and not a coroutine.
    STALWYN_KEY_CODES(STALWYN_KEY_VALUE)
#undef STALWYN_KEY_VALUE
}

}  // namespace

void InstallEngineTypes(lua_State* L) {
    LuaEnum<engine::Space>(L, "Space",
                           {{"World", engine::Space::World}, {"Self", engine::Space::Self}});

    using engine::Application;
    // A property given only a getter has no setter, so assigning to it raises "property
    // 'Application.version' is read-only".
    LuaClass<Application>(L, "Application")
        .Function<&Application::Quit>("Quit")
        .Property<&Application::persistentDataPath>("persistentDataPath")
        .Property<&Application::streamingAssetsPath>("streamingAssetsPath")
        .Property<&Application::dataPath>("dataPath")
        .Property<&Application::temporaryCachePath>("temporaryCachePath")
        .Property<&Application::isEditor>("isEditor")
        .Property<&Application::version>("version")
        .Property<&Application::targetFrameRate, &Application::SetTargetFrameRate>("targetFrameRate")
        .Property<&Application::runInBackground, &Application::SetRunInBackground>("runInBackground");

    using engine::Time;
    LuaClass<Time>(L, "Time")
        .Property<&Time::deltaTime>("deltaTime")
        .Property<&Time::unscaledDeltaTime>("unscaledDeltaTime")
        .Property<&Time::time>("time")
        .Property<&Time::unscaledTime>("unscaledTime")
        .Property<&Time::realtimeSinceStartup>("realtimeSinceStartup")
        .Property<&Time::frameCount>("frameCount")
        .Property<&Time::timeScale, &Time::setTimeScale>("timeScale")
        .Property<&Time::fixedDeltaTime, &Time::setFixedDeltaTime>("fixedDeltaTime");

    // Overloads are told apart by argument count: GetInt("lives", 3) fits GetIntOr, while
    // GetInt("lives") is one value short for it and goes to GetInt.
    LuaClass<PlayerPrefs>(L, "PlayerPrefs")
        .Function<&PlayerPrefs::SetInt>("SetInt")
        .Function<&PlayerPrefs::SetFloat>("SetFloat")
        .Function<&PlayerPrefs::SetString>("SetString")
        .Function<&GetIntOr, &GetInt>("GetInt")
        .Function<&GetFloatOr, &GetFloat>("GetFloat")
        .Function<&GetStringOr, &GetString>("GetString")
        .Function<&PlayerPrefs::HasKey>("HasKey")
        .Function<&PlayerPrefs::DeleteKey>("DeleteKey")
        .Function<&PlayerPrefs::DeleteAll>("DeleteAll")
        .Function<&Save>("Save");

    InstallKeyCode(L);
}

}  // namespace stalwyn::lua
