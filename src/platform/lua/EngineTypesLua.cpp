#include "platform/lua/EngineTypesLua.h"

#include "platform/engine/Application.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {

void InstallEngineTypes(lua_State* L) {
    LuaEnum<engine::Space>(L, "Space",
                           {{"World", engine::Space::World}, {"Self", engine::Space::Self}});

    using engine::Application;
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
}

}  // namespace stalwyn::lua
