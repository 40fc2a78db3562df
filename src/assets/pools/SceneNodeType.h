#pragma once
// The kinds of pooled template instances. A kind picks how the pool builds and resets its
// instances, and its name is the name of the node its idle instances hang under.
#include <cstdint>
#include <string>

namespace stalwyn {

enum class SceneNodeType : int32_t {
    Generic = 0,
    Effect = 1,
    Hero = 2,
    Timeline = 3,
    Sound = 4,
    BuffEffect = 5,
};

/// The value's name; a value outside the enumeration is named by its decimal text.
std::string SceneNodeTypeName(SceneNodeType type);

}  // namespace stalwyn
