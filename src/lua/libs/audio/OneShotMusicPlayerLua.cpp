// Script binding of the built-in music player.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/audio/OneShotMusicPlayer.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

void Play(std::string resourceName, bool loop) {
    OneShotMusicPlayer::Play(resourceName, loop);
}

void Install(lua_State* L) {
    LuaClass<OneShotMusicPlayer>(L, "OneShotMusicPlayer")
        .Function<&Play>("Play")
        .Function<&OneShotMusicPlayer::Stop>("Stop");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallOneShotMusicPlayerLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
