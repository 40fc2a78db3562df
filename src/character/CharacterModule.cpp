#include "character/CharacterModule.h"

namespace stalwyn {

const Module& CharacterModule() {
    static const Module module{
        .name = "character",
    };
    return module;
}

}  // namespace stalwyn
