#pragma once
// Categories of effect instances, switched on and off together by EffectManager.
#include <cstdint>

namespace stalwyn {

enum class EffectType : int32_t { Scene = 1, CommonSkill = 2, SpecialSkill = 3 };

}  // namespace stalwyn
