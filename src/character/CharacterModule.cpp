#include "character/CharacterModule.h"

#include "character/EffectManager.h"

namespace stalwyn {

const Module& CharacterModule() {
    static const Module module{
        .name = "character",
        .shutdown = &EffectManager::Shutdown,
    };
    return module;
}

}  // namespace stalwyn
