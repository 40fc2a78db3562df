#include "character/CharacterModule.h"

#include "character/RegisterCharacterLua.h"
#include "character/effects/CharacterEffectsLua.h"
#include "character/animation/TavroAnimationClipCache.h"
#include "character/animation/TavroAnimationLua.h"
#include "character/story/CharacterEyeBlinkManager.h"
#include "lua/LuaModule.h"
#include "platform/anim/AnimLibrary.h"

namespace stalwyn {

const Module& CharacterModule() {
    static const Module module{
        .name = "character",
        // Above the Lua host: its members join the host's template library.
        .needs = {&LuaModule()},
        .libraries = {&engine::AnimLibrary()},
        .registerTypes =
            [] {
                RegisterCharacterTypes();
                RegisterCharacterEffectTypes();
            },
        .bindings = {&InstallCharacterEffectFunctionsLua, &InstallTavroAnimationLua, &InstallCharacterAnimationLua,
                     &InstallCharacterEffectsLua},
        // The clip cache and the fallback tables start empty with the first request.
        .shutdown =
            [] {
                TavroAnim::TavroAnimationLua::Shutdown();
                TavroAnim::TavroAnimationClipCache::Shutdown();
                character::CharacterEyeBlinkManager::Shutdown();
                ShutdownCharacterEffects();
            },
    };
    return module;
}

}  // namespace stalwyn
