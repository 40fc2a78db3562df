#include "character/CharacterModule.h"

#include "character/RegisterCharacterLua.h"
#include "character/effects/CharacterEffectsLua.h"
#include "character/animation/TavroAnimationClipCache.h"
#include "character/animation/TavroAnimationLua.h"
#include "lua/LuaModule.h"
#include "platform/anim/AnimLibrary.h"

namespace stalwyn {

const Module& CharacterModule() {
    static const Module module{
        .name = "character",
        // Above the Lua host: its members join the host's template library.
        .needs = {&LuaModule()},
        .libraries = {&engine::AnimLibrary()},
        .registerTypes = &RegisterCharacterEffectTypes,
        .bindings = {&InstallCharacterEffectFunctionsLua, &InstallTavroAnimationLua,
                     &InstallCharacterEffectsLua},
        // The clip cache and the fallback tables start empty with the first request.
        .shutdown =
            [] {
                TavroAnim::TavroAnimationLua::Shutdown();
                TavroAnim::TavroAnimationClipCache::Shutdown();
                ShutdownCharacterEffects();
            },
    };
    return module;
}

}  // namespace stalwyn
