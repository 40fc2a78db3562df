// Script binding of the audio-source wrapper with its own asset id.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/audio/StalwynAudioSource.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {


// Each getter and setter pair becomes one script property, so assigning volume in a script runs
// setVolume. assetId and source have no binding, which keeps the held load id out of a script's
// reach.
void Install(lua_State* L) {
    using S = StalwynAudioSource;
    LuaClass<S>(L, "StalwynAudioSource")
        .Base<engine::Component>()
        .Property<&S::priority, &S::setPriority>("priority")
        .Property<&S::loop, &S::setLoop>("loop")
        .Property<&S::pitch, &S::setPitch>("pitch")
        .Property<&S::volume, &S::setVolume>("volume")
        .Method<&S::Load>("Load")
        .Method<&S::Release>("Release")
        .Method<&S::SetClip>("SetClip")
        .Method<&S::Play>("Play")
        .Method<&S::Stop>("Stop")
        .Method<&S::Pause>("Pause")
        .Method<&S::Resume>("Resume");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

// Install has internal linkage, so this function is what other translation units can call.
void InstallStalwynAudioSourceLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
