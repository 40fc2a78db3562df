#pragma once
// The module record of character effects (the effect registry, effect life time, character-effect control).
#include "core/module/Module.h"

namespace stalwyn {

const Module& CharacterModule();

}  // namespace stalwyn
