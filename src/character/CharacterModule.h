#pragma once
// The module record of character effects: the character-effect control and its script members.
#include "core/module/Module.h"

namespace stalwyn {

const Module& CharacterModule();

}  // namespace stalwyn
