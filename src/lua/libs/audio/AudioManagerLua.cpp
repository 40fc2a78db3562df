// Script binding of the audio component (reached through AudioManager.Instance) and of its static
// volumes. Clip names may be nil where the component tells nil from the empty text.
#include "lua/libs/RegisterLuaLibs.h"
#include "lua/libs/audio/AudioManager.h"
#include "platform/lua/LuaClass.h"

namespace stalwyn::lua {
namespace {

using Name = std::optional<std::string>;

AudioManager* Instance() {
    return AudioManager::Instance();
}

void Install(lua_State* L) {
    using A = AudioManager;
    LuaClass<A>(L, "AudioManager")
        .Base<engine::Component>()
        .Property<&Instance>("Instance")
        .Property<&A::TotalVolume, &A::SetTotalVolume>("TotalVolume")
        .Property<&A::BgmVolume, &A::SetBgmVolume>("BgmVolume")
        .Property<&A::EffVolume, &A::SetEffVolume>("EffVolume")
        .Property<&A::ActorVolume, &A::SetActorVolume>("ActorVolume")
        .Method<&A::PlayBGM>("PlayBGM")
        .Method<&A::PauseBGM>("PauseBGM")
        .Method<&A::ResumeBGM>("ResumeBGM")
        .Method<&A::HasBGM>("HasBGM")
        .Method<&A::PlaySound>("PlaySound")
        .Method<&A::PauseSound>("PauseSound")
        .Method<&A::PlaySkillSound>("PlaySkillSound")
        .Method<&A::FadeOut>("FadeOut")
        .Method<&A::ClearSkillEvents>("ClearSkillEvents")
        .Method<&A::PlayEnv>("PlayEnv")
        .Method<&A::ReleaseEnv>("ReleaseEnv")
        .Method<&A::IsPlayingEnv>("IsPlayingEnv")
        .Method<&A::GetLengthEnv>("GetLengthEnv")
        .Method<&A::PauseALLSound>("PauseALLSound")
        .Method<&A::PreLoadAudio>("PreLoadAudio")
        .Method<&A::GetDBInfo>("GetDBInfo");
}

}  // namespace
}  // namespace stalwyn::lua

namespace stalwyn {

void InstallAudioManagerLua(lua_State* L) {
    lua::Install(L);
}

}  // namespace stalwyn
