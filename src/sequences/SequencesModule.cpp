#include "sequences/SequencesModule.h"

#include "character/CharacterModule.h"

namespace stalwyn {

const Module& SequencesModule() {
    static const Module module{
        .name = "sequences",
        .needs = {&CharacterModule()},
    };
    return module;
}

}  // namespace stalwyn
